// One analysis run: loading the nodes, employees and source rows of the
// conditions, the per-period sums, the column titles and the grand total.
// Source rows join their employee by code, whatever their order.
#include "ClJ090Proc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>

#include "ClGyomuMgr.h"
#include "ClJ090Access.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

namespace {

// Adds through _CDecimal and converts back, so the sums below can stay in CY throughout.
CY J090Add(CY a, CY b) { return (_CDecimal(a) + _CDecimal(b)).GetCY(); }

// Copies a field that may lack a terminator: strnlen stops at inSize, text beyond size - 1 bytes
// is cut, and out ends with a zero either way. The cut counts bytes, not characters, and size must
// be at least 1.
void J090Copy(char* out, size_t size, const char* in, size_t inSize) {
  size_t n = strnlen(in, inSize);
  if (n >= size) n = size - 1;
  std::memcpy(out, in, n);
  out[n] = 0;
}

// yyyymm of an OLE date, 0 without one.
long J090Ym(double d) {
  // Zero stands for no date, and the narrow band around it also takes in values that are only
  // nearly zero. The result 0 lies below any period, so the range checks of the sums drop it.
  if (d > -0.05 && d < 0.05) return 0;
  wp::DateParts p{};
  if (!wp::DateToParts(d, &p)) return 0;
  return p.year * 100L + p.month;
}

}  // namespace

const char* J090PrintId(long order, long unit, long info) {
  // Indexed by order, unit and info in that sequence: order 1, unit 0, info 2 gives J098. The
  // limits tested below have to follow the table's dimensions.
  static const char* const ids[3][2][3] = {{{"J090", "J091", "J092"}, {"J093", "J094", "J095"}},
                                           {{"J096", "J097", "J098"}, {"J099", "J09A", "J09B"}},
                                           {{"J09C", "J09D", "J09E"}, {"J09F", "J09G", "J09H"}}};
  if (order < 0 || order > 2 || unit < 0 || unit > 1 || info < 0 || info > 2) return "";
  return ids[order][unit][info];
}

ClJ090Proc::ClJ090Proc() = default;

ClJ090Proc::~ClJ090Proc() {
  delete m_acr;
  FreeBumonList();
  FreeYakuList();
}

// A repeated call keeps the existing access object. A failed allocation comes back as -10000
// instead of an exception and leaves m_acr null, which ReadData answers with -10008.
long ClJ090Proc::Init() {
  if (m_acr) return 0;
  m_acr = new (std::nothrow) ClJ090Access;
  return m_acr ? 0 : -10000;
}

// Positions outside the list come back cleared, not as an error: with 10 employees, start 8 and
// count 5 give two filled entries and three blank ones.
long ClJ090Proc::GetShainList(StJ090PRNSHAIN* entries, long start, long count) const {
  if (!entries) return -10007;
  for (long i = 0; i < count; ++i) {
    entries[i] = StJ090PRNSHAIN{};
    // A negative position becomes a very large unsigned number, so the single comparison below
    // covers both ends of the list.
    const size_t e = static_cast<size_t>(start + i);
    if (e >= m_shain.size()) continue;
    entries[i].code = m_shain[e].code;
    J090Copy(entries[i].name, sizeof entries[i].name, m_shain[e].name, sizeof m_shain[e].name);
  }
  return 0;
}

const char* ClJ090Proc::GetColumnTitle(long i) const { return i >= 0 && i < 23 ? m_title[i] : ""; }
const char* ClJ090Proc::GetColumnTitleLong(long i) const { return i >= 0 && i < 23 ? m_titleLong[i] : ""; }

void ClJ090Proc::GetTotalAmountText(char* buf, long i) const {
  if (!buf) return;
  *buf = 0;
  // m_grand is empty until MakeGrandTotal has run, so the text stays empty before that as well as
  // for a column out of range.
  if (i >= 0 && static_cast<size_t>(i) < m_grand.size()) ConvAmountText(buf, m_grand[i].amount);
}

void ClJ090Proc::GetTotalTimeText(char* buf, long i) const {
  if (!buf) return;
  *buf = 0;
  if (i >= 0 && static_cast<size_t>(i) < m_grand.size()) TimeText(buf, m_grand[i].hours);
}

void ClJ090Proc::ConvAmountText(char* buf, CY amount) {
  if (!buf) return;
  // Converted into a local buffer first, so buf needs room only for the text left after the
  // leading blanks.
  char t[64] = {};
  CConv().ConvCYtoStr(t, amount, 11, 0);
  // The grid and the files align by themselves: no padding kept.
  const char* p = t;
  while (*p == ' ') ++p;
  std::memmove(buf, p, std::strlen(p) + 1);
}

void ClJ090Proc::ConvTimeText(char* buf, unsigned long hours, unsigned long minutes) {
  if (!buf) return;
  // Nine asterisks match the longest regular text, 99,999:59, so ten bytes are enough for buf.
  // TimeText turns 754500 into 125 hours and 45 minutes, shown as 125:45, and reaches the
  // asterisks from 600000000 up.
  if (hours >= 100000 || minutes >= 60) {
    std::strcpy(buf, "*********");
    return;
  }
  char h[32] = {};
  CConv().CommaStr(h, static_cast<LONG>(hours));
  std::sprintf(buf, "%s:%02ld", h, minutes);
}

const char* ClJ090Proc::GetFusenText(long state) {
  switch (state) {
    case 0: return "付箋1：オフ／付箋2：オフ";
    case 1: return "付箋1：オン／付箋2：オフ";
    case 2: return "付箋1：オフ／付箋2：オン";
    case 4: return "付箋1：オン／付箋2：オン";
    default: return "";
  }
}

std::string ClJ090Proc::PeopleText(long n) {
  char t[32] = {};
  CConv().CommaStr(t, static_cast<LONG>(n));
  return std::string(t) + "人";
}

std::string ClJ090Proc::Trim(const char* s) {
  std::string t(s ? s : "");
  const size_t a = t.find_first_not_of(' ');
  // Null and all-blank texts end here; substr with npos as its start would throw.
  if (a == std::string::npos) return "";
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

long ClJ090Proc::GetGengou(long* out) const {
  if (!out) return -10007;
  return ClGyomuMgr::Instance()->GetGengou(out);
}

void ClJ090Proc::GetBumonCondName(char* buf) const {
  // buf must have room for 31 bytes, the size of m_bumonCond.
  if (buf) std::strcpy(buf, m_bumonCond);
}
void ClJ090Proc::GetYakuCondName(char* buf) const {
  // buf must have room for 41 bytes, the size of m_yakuCond.
  if (buf) std::strcpy(buf, m_yakuCond);
}

// ---------------------------------------------------------------- loading

long ClJ090Proc::ReadData(const StJ090COND& c, long* count) {
  if (!count) return -10007;
  *count = 0;
  if (!m_acr) return -10008;
  // Comes before the readers because it sets m_dai, m_chu and m_sho, which ReadBumon and ReadShain
  // both pass to the access object.
  if (long r = SetBumonCond(c.bumnCode); r < 0) return r;
  if (long r = SetYakuCond(c.postCode); r < 0) return r;
  // Scratch count for the readers; the caller gets the number of employees alone.
  long n = 0;
  if (c.order == 1)
    if (long r = ReadBumon(c.bumnCode, m_dai, m_chu, m_sho, &n); r < 0) return r;
  if (c.order == 2)
    if (long r = ReadYaku(c.postCode, &n); r < 0) return r;
  // Sum chooses its routines by source and info too, so a change to what is loaded here has to be
  // matched there.
  if (c.source == 0) {
    if (c.info == 0)
      if (long r = ReadSsim(c.periodFrom, c.periodTo, &n); r < 0) return r;
    if (c.info == 1)
      if (long r = ReadSknt(c.periodFrom, c.periodTo, &n); r < 0) return r;
  } else {
    if (long r = ReadCompany(); r < 0) return r;
    if (long r = ReadPhed(c.periodFrom, c.periodTo, &n); r < 0) return r;
    if (c.info == 0)
      if (long r = ReadBhed(c.periodFrom, c.periodTo, &n); r < 0) return r;
  }
  // The bonus columns of a monthly pay-and-bonus table take their titles
  // from the calendar: read it for every such run, never an earlier one's.
  if (c.info == 0 && (c.source == 1 || c.unit == 1))
    if (long r = ReadBcld(c.periodFrom, c.periodTo, &n); r < 0) return r;
  // Needs the node lists in place, because ReadShain files each employee under a node and leaves
  // out those that find none.
  if (long r = ReadShain(c, count); r < 0) return r;
  // The used flags are set while employees are assigned. Run any earlier, this would empty the
  // node list.
  if (c.order == 1) RemoveUnusedBumon();
  if (c.order == 2) RemoveUnusedYaku();
  return 0;
}

// Id 0 means the whole company, with all three codes 0. For another id the name is cleared first,
// so a department that is not found shows an empty name and not 全社. Only a negative result stops
// the run.
long ClJ090Proc::SetBumonCond(long id) {
  m_dai = m_chu = m_sho = 0;
  std::strcpy(m_bumonCond, "全社");
  if (!id) return 0;
  *m_bumonCond = 0;
  StBUMNINFO b{};
  long rows = 0;
  long r = ClGyomuMgr::Instance()->GetBumnInfo(&b, id, &rows);
  if (r < 0) return r;
  if (r == 0 && rows > 0) {
    m_dai = b.DaiIchiCode, m_chu = b.ChuIchiCode, m_sho = b.ShoIchiCode;
    // The print name steps in when the department name is empty; ReadBumon follows the same rule,
    // so both show the same text.
    if (*b.DeptName) J090Copy(m_bumonCond, sizeof m_bumonCond, b.DeptName, sizeof b.DeptName);
    else J090Copy(m_bumonCond, sizeof m_bumonCond, b.DeptPrintName, sizeof b.DeptPrintName);
  }
  return 0;
}

long ClJ090Proc::SetYakuCond(long id) {
  std::strcpy(m_yakuCond, "指定なし");
  if (!id) return 0;
  *m_yakuCond = 0;
  StIMDTINFO d{};
  long r = m_acr->GetImdtInfo(1014, id, &d);
  if (r < 0) return r;
  J090Copy(m_yakuCond, sizeof m_yakuCond, d.DetailName, sizeof d.DetailName);
  return 0;
}

// m_bumon points into m_bumonBlock and the row map holds node numbers, so they are emptied
// together; one left behind would refer to nodes that are gone.
void ClJ090Proc::FreeBumonList() {
  m_rowMap.clear(), m_rowMapOrder = -1;
  m_bumon.clear();
  m_bumonBlock.clear();
}
void ClJ090Proc::FreeYakuList() {
  // The row map serves both grouped orders, so replacing either list makes it stale.
  m_rowMap.clear(), m_rowMapOrder = -1;
  m_yaku.clear();
  m_yakuBlock.clear();
}

long ClJ090Proc::ReadBumon(long id, long dai, long chu, long sho, long* count) {
  if (!count) return -10007;
  *count = 0;
  FreeBumonList();
  long n = 0;
  if (long r = m_acr->ReadBumnInfo(dai, chu, sho, &n); r < 0) return r;
  m_bumonBlock.reserve(static_cast<size_t>(n) + 1);
  // The node for employees without a department is made only when no department is asked for, and
  // it comes first. With a department condition such employees find no node and drop out of the
  // run.
  if (id == 0) {
    StJ090BUMON none;
    std::strcpy(none.name, "所属なし");
    m_bumonBlock.push_back(std::move(none));
  }
  for (long i = 0; i < n; ++i) {
    StBUMNINFO b{};
    if (long r = m_acr->GetBumnData(i, &b); r < 0) return r;
    StJ090BUMON node;
    node.dai = b.DaiIchiCode, node.chu = b.ChuIchiCode, node.sho = b.ShoIchiCode, node.id = b.DeptCode;
    if (*b.DeptName) J090Copy(node.name, sizeof node.name, b.DeptName, sizeof b.DeptName);
    else J090Copy(node.name, sizeof node.name, b.DeptPrintName, sizeof b.DeptPrintName);
    // Packs the codes into one number with four digits each for chu and sho: 1, 2 and 3 give
    // 100020003. AssignBumon and MarkParentBumon read the level back by division, so chu and sho
    // must stay below 10000.
    node.key = node.dai * 100000000LL + node.chu * 10000LL + node.sho;
    m_bumonBlock.push_back(std::move(node));
  }
  // Pointers are taken once the block is complete, as growth could move the nodes.
  // RemoveUnusedBumon later erases pointers only, and the nodes stay where they are.
  for (StJ090BUMON& b : m_bumonBlock) m_bumon.push_back(&b);
  *count = static_cast<long>(m_bumon.size());
  return 0;
}

long ClJ090Proc::ReadYaku(long id, long* count) {
  if (!count) return -10007;
  *count = 0;
  FreeYakuList();
  long n = 0;
  if (long r = m_acr->ReadImdtInfo(1014, id, &n); r < 0) return r;
  m_yakuBlock.reserve(static_cast<size_t>(n) + 1);
  // As with departments, the node for no position leads the list and exists only without a
  // position condition.
  if (id == 0) {
    StJ090YAKU none;
    std::strcpy(none.name, "指定なし");
    m_yakuBlock.push_back(std::move(none));
  }
  for (long i = 0; i < n; ++i) {
    StIMDTINFO d{};
    if (long r = m_acr->GetImdtData(i, &d); r < 0) return r;
    StJ090YAKU node;
    node.id = d.SubID;
    J090Copy(node.name, sizeof node.name, d.DetailName, sizeof d.DetailName);
    m_yakuBlock.push_back(std::move(node));
  }
  for (StJ090YAKU& y : m_yakuBlock) m_yaku.push_back(&y);
  *count = static_cast<long>(m_yaku.size());
  return 0;
}

long ClJ090Proc::ReadShain(const StJ090COND& c, long* count) {
  if (!count) return -10007;
  *count = 0;
  m_shain.clear();
  long n = 0;
  if (long r = m_acr->ReadShainInfo(c.bumnCode, m_dai, m_chu, m_sho, c.postCode, c.status, c.tag1, c.tag2, &n);
      r < 0)
    return r;
  m_shain.reserve(static_cast<size_t>(n));
  int32_t last = -1;
  for (long i = 0; i < n; ++i) {
    StSHEDINFO s{};
    if (long r = m_acr->GetShainData(static_cast<unsigned long>(i), &s); r < 0) return r;
    // Skips a row that repeats the employee of the row just before it, so duplicates are caught
    // where they stand side by side. Testing i keeps the first row from being compared with the
    // starting value -1.
    if (i > 0 && s.ShainID == last) continue;
    last = s.ShainID;
    StJ090SHAIN e;
    e.fusen = s.Fusen, e.code = s.ShainID, e.bumonId = s.BumonID, e.postId = s.Status;
    J090Copy(e.name, sizeof e.name, s.Name, sizeof s.Name);
    e.retire = s.TaishokuYMD;
    // The position this employee will have in m_shain, given to the node before push_back. It
    // stays right because a refused employee is not stored and the next one takes the same number.
    const long index = static_cast<long>(m_shain.size());
    if (c.order == 1 && AssignBumon(&e, index, e.bumonId, 1) != 0) continue;
    if (c.order == 2 && AssignYaku(&e, index, e.postId) != 0) continue;
    m_shain.push_back(e);
  }
  *count = static_cast<long>(m_shain.size());
  return 0;
}

// Looks up the department's node, writes the row's department text and records the employee in the
// node's entries. A result of -1 means no node fits, which ReadShain treats as an employee to
// leave out, not as an error.
long ClJ090Proc::AssignBumon(StJ090SHAIN* row, long index, long dept, int indent) {
  StJ090BUMON* node = nullptr;
  for (StJ090BUMON* b : m_bumon)
    if (b->id == dept) {
      node = b;
      break;
    }
  if (!node) {
    if (dept != 0 || m_bumon.empty() || m_bumon[0]->id != 0) return -1;
    node = m_bumon[0];
  }
  std::string text;
  if (node->id == 0) {
    text = "所属なし";
  } else {
    // Each level below the top adds two blanks and marks one parent. Key 100020003 passes both
    // tests: four blanks, with 100020000 and 100000000 marked. Key 100020000 passes only the
    // second, and 100000000 neither.
    if (node->key % 10000 != 0) {
      MarkParentBumon(node->key, 10000);
      if (indent) text += "  ";
    }
    if (node->key % 100000000 != 0) {
      MarkParentBumon(node->key, 100000000);
      if (indent) text += "  ";
    }
    text += node->name;
  }
  J090Copy(row->bumonText, sizeof row->bumonText, text.c_str(), text.size() + 1);
  node->used = 1;
  node->entries.push_back(static_cast<int32_t>(index));
  ++node->count;
  return 0;
}

// Keeps the nodes above a department in the list even when they have no employees of their own, as
// RemoveUnusedBumon would drop them otherwise. Integer division clears the lower digits: 100020003
// with unit 10000 gives 100020000.
void ClJ090Proc::MarkParentBumon(int64_t key, int64_t unit) {
  const int64_t parent = key / unit * unit;
  for (StJ090BUMON* b : m_bumon)
    if (b->key == parent) b->used = 1;
}

long ClJ090Proc::AssignYaku(StJ090SHAIN* row, long index, long post) {
  StJ090YAKU* node = nullptr;
  for (StJ090YAKU* y : m_yaku)
    if (y->id == post) {
      node = y;
      break;
    }
  if (!node) {
    if (post != 0 || m_yaku.empty() || m_yaku[0]->id != 0) return -1;
    node = m_yaku[0];
  }
  J090Copy(row->postText, sizeof row->postText, node->id == 0 ? "指定なし" : node->name, 41);
  node->used = 1;
  node->entries.push_back(static_cast<int32_t>(index));
  ++node->count;
  return 0;
}

void ClJ090Proc::RemoveUnusedBumon() {
  // Goes from the end so that an erase does not shift positions still to be checked.
  for (size_t i = m_bumon.size(); i-- > 0;)
    if (!m_bumon[i]->used) m_bumon.erase(m_bumon.begin() + static_cast<long>(i));
}
void ClJ090Proc::RemoveUnusedYaku() {
  for (size_t i = m_yaku.size(); i-- > 0;)
    if (!m_yaku[i]->used) m_yaku.erase(m_yaku.begin() + static_cast<long>(i));
}

long ClJ090Proc::ReadSsim(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  m_ssim.clear();
  long n = 0;
  if (long r = m_acr->ReadSsimtYearInfo(from / 100, to / 100, &n); r < 0) return r;
  std::vector<StSSIMINFO> entries(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i)
    if (long r = m_acr->GetSsimtYearData(i, &entries[i]); r < 0) return r;
  for (const StSSIMINFO& s : entries) {
    const long year = J090Ym(s.DateValue1) / 100;
    // The first of adjacent rows for one employee and year wins; a second one would count that
    // year twice in the sums.
    if (!m_ssim.empty() && m_ssim.back().code == s.ShainID && m_ssim.back().year == year) continue;
    StJ090INCOME in{};
    if (long r = m_acr->GetSsimtInfo(s.ShainID, s.DispOrder, &in); r < 0) return r;
    StJ090SSIM row{};
    row.code = s.ShainID, row.year = static_cast<int32_t>(year);
    // Amounts 0 to 11 are the months and 12 to 16 the five bonuses, whose dates stand in date 0 to
    // 4.
    for (int k = 0; k < 12; ++k) row.month[k] = in.amount[k];
    for (int k = 0; k < 5; ++k) row.bonus[k] = in.amount[12 + k], row.bonusDate[k] = in.date[k];
    m_ssim.push_back(row);
  }
  *count = static_cast<long>(m_ssim.size());
  return 0;
}

long ClJ090Proc::ReadSknt(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  m_sknt.clear();
  long n = 0;
  if (long r = m_acr->ReadSknttInfo(from, to, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StSKNTINFO s{};
    if (long r = m_acr->GetSknttData(i, &s); r < 0) return r;
    const int32_t t[8] = {s.EarlyOverworkTime,        s.OverworkTime,
                          s.NightOverworkTime,        s.HolidayOverworkTime,
                          s.HolidayNightOverworkTime, s.LegalHolidayOverworkTime,
                          s.LegalHolidayNightOverworkTime, s.LegalOverworkTime};
    StJ090SKNT row{s.ShainID, s.KinYM, {}};
    // A negative time counts as 0; converted to unsigned it would become a huge value and spoil
    // the sums.
    for (int k = 0; k < 8; ++k) row.times[k] = t[k] > 0 ? static_cast<uint32_t>(t[k]) : 0;
    m_sknt.push_back(row);
  }
  *count = static_cast<long>(m_sknt.size());
  return 0;
}

long ClJ090Proc::ReadPhed(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  m_phed.clear();
  long n = 0;
  if (long r = m_acr->ReadPhedInfo(from, to, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StPHEDINFO p{};
    if (long r = m_acr->GetPhedData(i, &p); r < 0) return r;
    const int32_t t[7] = {p.OverworkTime,          p.NightOverworkTime,        p.HolidayOverworkTime,
                          p.HolidayNightOverworkTime, p.LegalHolidayOverworkTime, p.LegalHolidayNightOverworkTime,
                          p.LegalOverworkTime};
    StJ090PHED row{};
    row.code = p.ShainID, row.ym = p.PayYM;
    // The raw integer goes straight into the CY, which counts in ten-thousandths, so the source
    // fields must have that scale: 300,000 is held as 3000000000.
    row.overPay.int64 = p.OverworkTotal, row.pay.int64 = p.ShikyuKinTotal;
    for (int k = 0; k < 7; ++k) row.times[k] = t[k] > 0 ? static_cast<uint32_t>(t[k]) : 0;
    m_phed.push_back(row);
  }
  *count = static_cast<long>(m_phed.size());
  return 0;
}

long ClJ090Proc::ReadBhed(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  m_bhed.clear();
  long n = 0;
  if (long r = m_acr->ReadBhedInfo(from / 100, to / 100, 1, 5, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StBHEDINFO b{};
    if (long r = m_acr->GetBhedData(i, &b); r < 0) return r;
    StJ090BHED row{};
    // The date stays 0 until SetBonusDate looks it up in the calendar.
    row.code = b.ShainID, row.yearRound = b.ShoriYearCount, row.amount.int64 = b.ShikyuKinTotal;
    m_bhed.push_back(row);
  }
  *count = static_cast<long>(m_bhed.size());
  return 0;
}

long ClJ090Proc::ReadBcld(long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  m_bcld.clear();
  long n = 0;
  if (long r = m_acr->ReadBcldInfo(from / 100, to / 100, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    StBCLDINFO b{};
    if (long r = m_acr->GetBcldData(i, &b); r < 0) return r;
    m_bcld.push_back({b.ShoriYear, {b.BonusDate1, b.BonusDate2, b.BonusDate3, b.BonusDate4, b.BonusDate5}});
  }
  *count = static_cast<long>(m_bcld.size());
  return 0;
}

long ClJ090Proc::ReadCompany() {
  StKRYSINFO user{};
  if (long r = m_acr->GetKRYST(&user); r < 0) return r;
  StKDBKINFO company{};
  if (long r = m_acr->GetKDBKT(user.CurrentKaisyaNo, &company); r < 0) return r;
  return 0;
}

// ------------------------------------------------------------------- sums

long ClJ090Proc::ColumnOf(long y, long m, long y1, long m1) const { return y == y1 ? m - m1 : (12 - m1) + m; }

namespace {

// Applies every source row to its employee (rows of employees outside the
// run are stepped over).
template <class Row, class Fn>
void J090Join(std::vector<StJ090SHAIN>& shain, const std::vector<Row>& rows, Fn apply) {
  // Built anew for each pass. If two employees had the same code, emplace would keep the first, so
  // a source row is applied once at most.
  std::map<int32_t, size_t> index;
  for (size_t i = 0; i < shain.size(); ++i) index.emplace(shain[i].code, i);
  for (const Row& r : rows) {
    auto it = index.find(r.code);
    if (it != index.end()) apply(shain[it->second], r);
  }
}

}  // namespace

void ClJ090Proc::SumSsimYear(long y1, long y2) {
  J090Join(m_shain, m_ssim, [&](StJ090SHAIN& e, const StJ090SSIM& s) {
    if (s.year < y1 || s.year > y2) return;
    // Three columns per year, for pay, bonus and both together, in the order of the titles; the
    // second year starts at column 3.
    const long col = 3 * (s.year - y1);
    for (const CY& v : s.month) e.amount[col] = J090Add(e.amount[col], v);
    for (const CY& v : s.bonus) e.amount[col + 1] = J090Add(e.amount[col + 1], v);
    CY both{};
    for (const CY& v : s.month) both = J090Add(both, v);
    for (const CY& v : s.bonus) both = J090Add(both, v);
    e.amount[col + 2] = J090Add(e.amount[col + 2], both);
    // Adds the year once. Adding the three columns instead would double it.
    e.amountTotal = J090Add(e.amountTotal, both);
  });
}

void ClJ090Proc::SumSsimMonth(long from, long to) {
  const long y1 = from / 100, m1 = from % 100, y2 = to / 100, m2 = to % 100;
  J090Join(m_shain, m_ssim, [&](StJ090SHAIN& e, const StJ090SSIM& s) {
    if (s.year < y1 || s.year > y2) return;
    // Only the first and last years are cut to the period: 202304 to 202403 takes months 4 to 12
    // of 2023 and 1 to 3 of 2024.
    const long first = s.year == y1 ? m1 : 1, last = s.year == y2 ? m2 : 12;
    for (long m = first; m <= last; ++m) {
      // With a start in April, December is column 8 and the next January 12 - 4 + 1 = 9. ColumnOf
      // covers the first year and the one after it.
      const long col = ColumnOf(s.year, m, y1, m1);
      if (col < 0 || col > 11) continue;
      e.amount[col] = J090Add(e.amount[col], s.month[m - 1]);
      e.amountTotal = J090Add(e.amountTotal, s.month[m - 1]);
    }
    for (int k = 0; k < 5; ++k) {
      // A bonus counts by its own date, whatever months were taken above; one without a date gives
      // 0 and is skipped.
      const long ym = J090Ym(s.bonusDate[k]);
      if (ym < from || ym > to) continue;
      // Slots 12 to 16 keep the first year's five bonuses and 17 to 21 the following year's.
      // MakeColumnTitle and AddShainToTotal rely on this layout.
      const int slot = (s.year == y1 ? 12 : 17) + k;
      e.amount[slot] = J090Add(e.amount[slot], s.bonus[k]);
      e.amountTotal = J090Add(e.amountTotal, s.bonus[k]);
    }
  });
}

void ClJ090Proc::SumSkntYear(long y1, long y2) {
  J090Join(m_shain, m_sknt, [&](StJ090SHAIN& e, const StJ090SKNT& s) {
    const long y = s.ym / 100;
    // Hours use columns 0 to 11. A year beyond them is left out of the total too, so the total
    // still equals the columns.
    if (y < y1 || y > y2 || y - y1 > 11) return;
    uint32_t sum = 0;
    for (uint32_t t : s.times) sum += t;
    e.hours[y - y1] += sum;
    e.hoursTotal += sum;
  });
}

void ClJ090Proc::SumSkntMonth(long from, long to) {
  J090Join(m_shain, m_sknt, [&](StJ090SHAIN& e, const StJ090SKNT& s) {
    if (s.ym < from || s.ym > to) return;
    const long col = ColumnOf(s.ym / 100, s.ym % 100, from / 100, from % 100);
    if (col < 0 || col > 11) return;
    uint32_t sum = 0;
    for (uint32_t t : s.times) sum += t;
    e.hours[col] += sum;
    e.hoursTotal += sum;
  });
}

void ClJ090Proc::SumPayYear(long y1, long y2) {
  J090Join(m_shain, m_phed, [&](StJ090SHAIN& e, const StJ090PHED& p) {
    const long y = p.ym / 100;
    if (y < y1 || y > y2) return;
    const long col = 3 * (y - y1);
    e.amount[col] = J090Add(e.amount[col], p.pay);
    // Set anew from its two parts, not added to, so earlier months are not counted again: months
    // of 300 and 310 leave 610 here while the bonus column is 0.
    e.amount[col + 2] = J090Add(e.amount[col], e.amount[col + 1]);
    e.amountTotal = J090Add(e.amountTotal, p.pay);
  });
}

void ClJ090Proc::SumPayMonth(long from, long to) {
  J090Join(m_shain, m_phed, [&](StJ090SHAIN& e, const StJ090PHED& p) {
    if (p.ym < from || p.ym > to) return;
    const long col = ColumnOf(p.ym / 100, p.ym % 100, from / 100, from % 100);
    if (col < 0 || col > 11) return;
    e.amount[col] = J090Add(e.amount[col], p.pay);
    e.amountTotal = J090Add(e.amountTotal, p.pay);
  });
}

void ClJ090Proc::SumOverTimeYear(long y1, long y2) {
  J090Join(m_shain, m_phed, [&](StJ090SHAIN& e, const StJ090PHED& p) {
    const long y = p.ym / 100;
    if (y < y1 || y > y2 || y - y1 > 11) return;
    uint32_t sum = 0;
    for (uint32_t t : p.times) sum += t;
    e.hours[y - y1] += sum;
    e.hoursTotal += sum;
  });
}

void ClJ090Proc::SumOverTimeMonth(long from, long to) {
  J090Join(m_shain, m_phed, [&](StJ090SHAIN& e, const StJ090PHED& p) {
    if (p.ym < from || p.ym > to) return;
    const long col = ColumnOf(p.ym / 100, p.ym % 100, from / 100, from % 100);
    if (col < 0 || col > 11) return;
    uint32_t sum = 0;
    for (uint32_t t : p.times) sum += t;
    e.hours[col] += sum;
    e.hoursTotal += sum;
  });
}

void ClJ090Proc::SumOverPayYear(long y1, long y2) {
  J090Join(m_shain, m_phed, [&](StJ090SHAIN& e, const StJ090PHED& p) {
    const long y = p.ym / 100;
    // Amounts may fill columns 0 to 21, the same limit of 22 that MakeColumnTitle puts on its data
    // columns.
    if (y < y1 || y > y2 || y - y1 > 21) return;
    e.amount[y - y1] = J090Add(e.amount[y - y1], p.overPay);
    e.amountTotal = J090Add(e.amountTotal, p.overPay);
  });
}

void ClJ090Proc::SumOverPayMonth(long from, long to) {
  J090Join(m_shain, m_phed, [&](StJ090SHAIN& e, const StJ090PHED& p) {
    if (p.ym < from || p.ym > to) return;
    const long col = ColumnOf(p.ym / 100, p.ym % 100, from / 100, from % 100);
    if (col < 0 || col > 11) return;
    e.amount[col] = J090Add(e.amount[col], p.overPay);
    e.amountTotal = J090Add(e.amountTotal, p.overPay);
  });
}

// Has to run before the bonus sums, which place a bonus by its date. A yearRound of 202302 splits
// into year 2023 and round 2 and takes date[1] of that calendar year. Without a match the date
// stays 0 and the sums drop the bonus.
void ClJ090Proc::SetBonusDate() {
  for (StJ090BHED& b : m_bhed) {
    b.date = 0;
    const long year = b.yearRound / 100, round = b.yearRound % 100;
    if (round < 1 || round > 5) continue;
    for (const StJ090BCLD& c : m_bcld)
      if (c.year == year) {
        b.date = c.date[round - 1];
        break;
      }
  }
}

void ClJ090Proc::SumBonusYear(long y1, long y2) {
  J090Join(m_shain, m_bhed, [&](StJ090SHAIN& e, const StJ090BHED& b) {
    // The year of the calendar date decides the column, not the year inside yearRound.
    const long y = J090Ym(b.date) / 100;
    if (y < y1 || y > y2) return;
    const long col = 3 * (y - y1) + 1;
    e.amount[col] = J090Add(e.amount[col], b.amount);
    e.amount[col + 1] = J090Add(e.amount[col + 1], b.amount);
    e.amountTotal = J090Add(e.amountTotal, b.amount);
  });
}

void ClJ090Proc::SumBonusMonth(long from, long to) {
  const long y1 = from / 100;
  J090Join(m_shain, m_bhed, [&](StJ090SHAIN& e, const StJ090BHED& b) {
    const long ym = J090Ym(b.date);
    if (ym < from || ym > to) return;
    const long r = b.yearRound % 100;
    if (r < 1 || r > 5) return;
    // Round 2 dated in the first year goes to slot 13; dated in the next year it gives 2 + 4 = 6,
    // which is slot 18.
    const long idx = ym / 100 == y1 ? r - 1 : r + 4;
    e.amount[12 + idx] = J090Add(e.amount[12 + idx], b.amount);
    e.amountTotal = J090Add(e.amountTotal, b.amount);
  });
}

// The routines add to what the employees already hold, so this runs once after each ReadData; a
// second call would double the figures. MakeColumnTitle and MakeGrandTotal depend on its results
// and come afterwards.
void ClJ090Proc::Sum(const StJ090COND& c) {
  const long f = c.periodFrom, t = c.periodTo;
  const bool month = c.unit == 1;
  if (c.source == 1) {
    if (c.info == 0) {
      month ? SumPayMonth(f, t) : SumPayYear(f / 100, t / 100);
      SetBonusDate();
      month ? SumBonusMonth(f, t) : SumBonusYear(f / 100, t / 100);
    } else if (c.info == 1) {
      month ? SumOverTimeMonth(f, t) : SumOverTimeYear(f / 100, t / 100);
    } else {
      month ? SumOverPayMonth(f, t) : SumOverPayYear(f / 100, t / 100);
    }
  } else if (c.info == 0) {
    month ? SumSsimMonth(f, t) : SumSsimYear(f / 100, t / 100);
  } else if (c.info == 1) {
    month ? SumSkntMonth(f, t) : SumSkntYear(f / 100, t / 100);
  }
}

// One employee with a nonzero amount is enough to show the slot. This makes sense for monthly
// amounts only, since yearly tables use the same positions for year columns.
long ClJ090Proc::IsBonusColumn(long k) const {
  if (k < 0 || k > 9) return 0;
  for (const StJ090SHAIN& e : m_shain)
    if (e.amount[12 + k].int64 != 0) return 1;
  return 0;
}

// Fills the short and long titles and sets m_n and m_nb. Sum must have run, because the choice of
// bonus columns looks at the employees' amounts.
long ClJ090Proc::MakeColumnTitle(const StJ090COND& c, long era, long* count) {
  if (!count) return -10007;
  std::memset(m_title, 0, sizeof m_title);
  std::memset(m_titleLong, 0, sizeof m_titleLong);
  const long y1 = c.periodFrom / 100, m1 = c.periodFrom % 100, y2 = c.periodTo / 100, m2 = c.periodTo % 100;
  const char* pad = era == 1 ? " " : "";
  CConvYmd ymd;
  // Year text (the month part cut) or year-month text of a code.
  auto text = [&](long ym, long code, bool cut) {
    char t[64] = {};
    ymd.ConvYMFromSeirekiYM(ym, era, code, t);
    std::string s(t);
    // The month part is taken to be the last four bytes; a shorter text is left whole.
    if (cut && s.size() >= 4) s.resize(s.size() - 4);
    return s;
  };
  long cols = 0;
  if (c.unit == 0) cols = (y2 - y1 + 1) * (c.info == 0 ? 3 : 1);
  else cols = (y2 - y1) * 12 + 1 + m2 - m1;
  // At most 22 data columns, which leaves the last of the 23 title rows for the total.
  cols = std::max(0L, std::min(cols, 22L));
  long n = 0;
  for (long i = 0; i < cols; ++i) {
    if (c.unit == 0) {
      // In a pay-and-bonus table, column 4 belongs to the second year (4 / 3 = 1) and is its bonus
      // (4 % 3 = 1).
      const long y = y1 + (c.info == 0 ? i / 3 : i);
      if (y > y2) break;
      for (int set = 0; set < 2; ++set) {
        // December stands for the whole year, and its month is cut off again.
        const std::string yt = text(y * 100 + 12, set ? 8 : 3, true);
        char* out = set ? m_titleLong[n] : m_title[n];
        if (c.info == 0) {
          static const char* const kinds[3] = {"給与", "賞与", "合計"};
          std::snprintf(out, 41, "%s %s%s %s", pad, yt.c_str(), kinds[i % 3], pad);
        } else {
          std::snprintf(out, 41, "%s   %s   %s", pad, yt.c_str(), pad);
        }
      }
    } else {
      long m = m1 + i, y = y1;
      // For up to twelve months m is 23 at most, so a single step into the next year is enough: 15
      // becomes March of y1 + 1.
      if (m >= 13) y = y1 + m / 12, m = m % 12;
      if (y * 100 + m > c.periodTo) break;
      for (int set = 0; set < 2; ++set)
        std::snprintf(set ? m_titleLong[n] : m_title[n], 41, "%s   %s   %s", pad,
                      text(y * 100 + m, set ? 8 : 3, false).c_str(), pad);
    }
    ++n;
  }
  m_nb = 0;
  if (c.unit == 1 && c.info == 0) {
    // The date used for the previous bonus column. The search accepts later dates only, so columns
    // share a date only when the calendar has no further one in the period.
    double last = 0;
    // Slots 5 to 9 are tried only if the period reaches the following year, and n < 22 keeps a
    // title free for the total.
    for (long k = 0; k < 10 && y1 + k / 5 <= y2 && n < 22; ++k) {
      if (!IsBonusColumn(k)) continue;
      bool found = false;
      for (const StJ090BCLD& cal : m_bcld) {
        for (double d : cal.date) {
          const long ym = J090Ym(d);
          if (!ym || ym < c.periodFrom || ym > c.periodTo || d <= last) continue;
          last = d, found = true;
          break;
        }
        if (found) break;
      }
      // No calendar date in the period (a history run's bonuses carry
      // their own dates): the year of the slot.
      const long ym = last ? J090Ym(last) : (y1 + k / 5) * 100 + 12;
      // k % 5 + 1 turns the slot back into its round: slots 1 and 6 both show 2.
      for (int set = 0; set < 2; ++set)
        std::snprintf(set ? m_titleLong[n] : m_title[n], 41, "%s   %s%2ld回   %s", pad,
                      text(ym, set ? 8 : 3, true).c_str(), k % 5 + 1, pad);
      ++n, ++m_nb;
    }
  }
  std::strcpy(m_title[n], "     合計     ");
  std::strcpy(m_titleLong[n], "     合計     ");
  ++n;
  // The total column is included: twelve months and two bonus columns make 15.
  m_n = n;
  *count = n;
  return 0;
}

// Adds one employee to a row of cells, which must have at least m_n elements. An index outside the
// list adds nothing and still returns 0.
long ClJ090Proc::AddShainToTotal(StJ090TOTAL* cells, long e) const {
  if (!cells) return -10007;
  if (e < 0 || static_cast<size_t>(e) >= m_shain.size() || m_n < 1) return 0;
  const StJ090SHAIN& s = m_shain[static_cast<size_t>(e)];
  // Cells run as regular columns, bonus columns, then the total; with 15 columns and two bonuses,
  // 12 are regular.
  const long regular = m_n - m_nb - 1;
  for (long c = 0; c < regular && c < 22; ++c) {
    cells[c].amount = J090Add(cells[c].amount, s.amount[c]);
    if (c < 12) cells[c].hours += s.hours[c];
  }
  // Used bonus slots close up behind the regular columns: with slots 0 and 6 in use after twelve
  // months, cell 12 takes amount[12] and cell 13 amount[18]. The test and order match
  // MakeColumnTitle, which keeps the cells under their titles.
  long col = regular;
  if (m_nb > 0)
    for (long k = 0; k < 10 && col < m_n - 1; ++k)
      if (IsBonusColumn(k)) {
        cells[col].amount = J090Add(cells[col].amount, s.amount[12 + k]);
        ++col;
      }
  // Taken from the employee's own total; adding up the cells would count the combined columns of a
  // yearly pay-and-bonus table again.
  cells[m_n - 1].amount = J090Add(cells[m_n - 1].amount, s.amountTotal);
  cells[m_n - 1].hours += s.hoursTotal;
  return 0;
}

long ClJ090Proc::MakeGrandTotal(long n) {
  m_grand.clear();
  // n should be the count MakeColumnTitle returned, because AddShainToTotal divides the cells by
  // m_n and m_nb.
  m_n = n;
  try {
    m_grand.assign(static_cast<size_t>(n), StJ090TOTAL{});
  } catch (const std::bad_alloc&) {
    // m_grand was emptied beforehand, so after a failure the total texts are empty and do not show
    // an earlier run.
    return -10000;
  }
  for (size_t e = 0; e < m_shain.size(); ++e) AddShainToTotal(m_grand.data(), static_cast<long>(e));
  return 0;
}
