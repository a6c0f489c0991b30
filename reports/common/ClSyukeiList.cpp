// The tallies' list forms: kind 1 (a payment and a deduction line of 11
// columns per row, headed by the saved layout) and kind 2 (one line of
// fixed amounts per employee), their lines, column totals and pages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ClSyukeiAccess.h"
#include "ClSyukeiProc.h"
#include "ClSyukeiTally.h"
#include "k030/ClK030Proc.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace {

// Has to equal kPrnPageNoMemory in ClSyukeiPrint.cpp: HandPrnPage compares a page's result with
// that constant to add the out-of-memory message.
constexpr long kListNoMemory = -10450;

std::string ListName(const char* fmt, int a, int b = 0) {
  char name[16];
  std::snprintf(name, sizeof name, fmt, a, b);
  return name;
}

// Zero digits gives an empty text, which is how a line leaves a column blank. The value goes
// unscaled into CY.int64, which counts ten-thousandths, so 1,500 has to arrive as 15000000.
std::string ListAmount(int64_t value, uint8_t digits) {
  if (digits == 0) return "";
  char text[64] = {};
  CY v;
  v.int64 = value;
  CConv().ConvCYtoStr(text, v, digits, 0);
  return text;
}

}  // namespace

// ---- layout, headings and lookups -------------------------------------------

long ClSyukeiProc::ReadPrnLayout() {
  // Emptied before the first exit, so a missing access object leaves no codes from an earlier
  // read. The headings are rebuilt on success alone and keep their former texts after an error.
  m_Layout = StK020SYUKEILAYOUT{};
  if (!m_pAccess) return -10000;
  long count = 0;
  if (long r = m_pAccess->ReadSyukeiLayout(&m_Layout, &count); r < 0) {
    m_Layout = StK020SYUKEILAYOUT{};
    return r;
  }
  if (count == 0) m_Layout = StK020SYUKEILAYOUT{};
  MakeListTitle();
  return 0;
}

// The 7 here and the 8 for deductions are the free columns that MakeListTitle and MakeListLine1
// read from List1 and List2, so the loops there must change with them.
void ClSyukeiProc::SetShikyuLayoutList(StSYUKEIPRNITEMLIST* lists) const {
  if (lists) SplitLayoutItem(m_pShikyuItem.data(), m_nShikyuCnt, m_Layout.List1, 7, &lists->shikyuOut, &lists->shikyuIn);
}

void ClSyukeiProc::SetKojoLayoutList(StSYUKEIPRNITEMLIST* lists) const {
  if (lists) SplitLayoutItem(m_pKojoItem.data(), m_nKojoCnt, m_Layout.List2, 8, &lists->kojoOut, &lists->kojoIn);
}

long ClSyukeiProc::WritePrnLayout(const StSYUKEIPRNITEMLIST* lists) {
  if (!lists) return -10007;
  if (!m_pAccess) return -10000;
  m_Layout = StK020SYUKEILAYOUT{};
  m_Layout.UpdateYMD = COleDateTime::GetCurrentTime().m_dt;
  for (size_t i = 0; i < lists->shikyuIn.size() && i < 11; ++i)
    std::snprintf(m_Layout.List1[i], 9, "%s", lists->shikyuIn[i].Code);
  for (size_t i = 0; i < lists->kojoIn.size() && i < 11; ++i)
    std::snprintf(m_Layout.List2[i], 9, "%s", lists->kojoIn[i].Code);
  return m_pAccess->UpdateSyukeiLayout(&m_Layout);
}

// Returns a slot in StSYUKEIROW::Value, or -1 for a null, empty or unknown code. Payments come
// first, then deductions, then the other items, as in the rows ListRow fetches. Comparing 9 bytes
// takes in the terminator of an 8-byte code, so a code that merely begins like another does not
// match.
long ClSyukeiProc::FindShikyuItem(const char* code) const {
  for (long i = 0; code && code[0] && i < m_nShikyuCnt && size_t(i) < m_pShikyuItem.size(); ++i)
    if (std::strncmp(m_pShikyuItem[size_t(i)].Code, code, 9) == 0) return i;
  return -1;
}

// Deduction slots follow the payments: with 20 payments, list index 3 gives 23. Users of the list
// itself or of its exclusion marks subtract m_nShikyuCnt again.
long ClSyukeiProc::FindKojoItem(const char* code) const {
  for (long i = 0; code && code[0] && i < m_nKojoCnt && size_t(i) < m_pKojoItem.size(); ++i)
    if (std::strncmp(m_pKojoItem[size_t(i)].Code, code, 9) == 0) return m_nShikyuCnt + i;
  return -1;
}

// With 20 payments and 15 deductions, list index 2 gives slot 37.
long ClSyukeiProc::FindSonotaItem(const char* code) const {
  for (long i = 0; code && code[0] && i < m_nSonotaCnt && size_t(i) < m_pSonotaItem.size(); ++i)
    if (std::strncmp(m_pSonotaItem[size_t(i)].Code, code, 9) == 0) return m_nShikyuCnt + m_nKojoCnt + i;
  return -1;
}

void ClSyukeiProc::GetShikyuName(char* out, const char* code) const {
  const long i = FindShikyuItem(code);
  std::snprintf(out, 15, "%s", i < 0 ? "" : m_pShikyuItem[size_t(i)].Name);
}

void ClSyukeiProc::GetKojoName(char* out, const char* code) const {
  const long i = FindKojoItem(code);
  std::snprintf(out, 15, "%s", i < 0 ? "" : m_pKojoItem[size_t(i - m_nShikyuCnt)].Name);
}

void ClSyukeiProc::GetSonotaName(char* out, const char* code) const {
  const long i = FindSonotaItem(code);
  std::snprintf(out, 15, "%s", i < 0 ? "" : m_pSonotaItem[size_t(i - m_nShikyuCnt - m_nKojoCnt)].Name);
}

// Needs m_Layout and the item lists loaded. Payment columns 0 to 6 and deduction columns 0 to 7
// follow the layout and the rest are fixed, in the order in which MakeListLine1 fills its amounts.
void ClSyukeiProc::MakeListTitle() {
  std::memset(m_szPrnShikyuTitle, 0, sizeof m_szPrnShikyuTitle);
  std::memset(m_szPrnKojoTitle, 0, sizeof m_szPrnKojoTitle);
  const bool bonus = m_tally.access->bonus;
  // A fixed heading: the bonus tally trims the looked-up name first; both centre it.
  const auto fixed = [&](char* out, const char* name) {
    char t[31] = {};
    if (bonus) ClK030Proc::TrimSpace(t, name);
    else std::snprintf(t, 15, "%s", name);
    // A trimmed name can be longer than a heading, so it is cut to 14 bytes before centring;
    // snprintf already holds the other branch to that.
    t[14] = '\0';
    CenterMidashi(t);
    std::snprintf(out, 31, "%s", t);
  };
  for (int i = 0; i < 7; ++i) GetShikyuName(m_szPrnShikyuTitle[i], m_Layout.List1[i]);
  if (bonus) fixed(m_szPrnShikyuTitle[7], "その他支給");
  else std::snprintf(m_szPrnShikyuTitle[7], 31, "%s", "　その他支給");
  // These serve as item codes: the heading is the Name found under the code, or blank if the list
  // lacks it.
  const char* const pay[3] = {"課税支給", "非税支給", "支給合計"};
  char name[31];
  for (int i = 0; i < 3; ++i) GetShikyuName(name, pay[i]), fixed(m_szPrnShikyuTitle[8 + i], name);
  for (int i = 0; i < 8; ++i) GetKojoName(m_szPrnKojoTitle[i], m_Layout.List2[i]);
  if (bonus) fixed(m_szPrnKojoTitle[8], "その他控除");
  else std::snprintf(m_szPrnKojoTitle[8], 31, "%s", "　その他控除");
  GetKojoName(name, "控除合計"), fixed(m_szPrnKojoTitle[9], name);
  GetSonotaName(name, "差引支給"), fixed(m_szPrnKojoTitle[10], name);
}

// ---- lines ------------------------------------------------------------------

long ClSyukeiProc::SumShikyuValue(int64_t* sum, const StSYUKEIROW* row) const {
  *sum = 0;
  for (long i = 0; i < m_nShikyuCnt && i < kSyukeiCols; ++i) {
    // The exclusion mark is tested before the overflow mark, so an excluded item cannot spoil the
    // sum. An included one over range ends it with -1, and the partial *sum is then not usable.
    if (i < long(m_pShikyuExclude.size()) && m_pShikyuExclude[size_t(i)]) continue;
    if (IsOverValue(row->Value[i])) return -1;
    *sum += row->Value[i];
  }
  return 0;
}

long ClSyukeiProc::SumKojoValue(int64_t* sum, const StSYUKEIROW* row) const {
  *sum = 0;
  for (long i = 0; i < m_nKojoCnt && m_nShikyuCnt + i < kSyukeiCols; ++i) {
    if (i < long(m_pKojoExclude.size()) && m_pKojoExclude[size_t(i)]) continue;
    if (IsOverValue(row->Value[m_nShikyuCnt + i])) return -1;
    *sum += row->Value[m_nShikyuCnt + i];
  }
  return 0;
}

namespace {

// Whether a row slot counted in the sum of its list (not excluded).
bool ListSummed(const std::vector<uint8_t>& marks, long index) {
  // Has to agree with the tests in SumShikyuValue and SumKojoValue; otherwise an item would be
  // subtracted from a sum it was not added to.
  return index >= 0 && !(size_t(index) < marks.size() && marks[size_t(index)]);
}

}  // namespace

// Fills m_PrnLine1; MakeExcludeFlag must have run. The "other" columns are derived: the sum of the
// items not excluded, less those with a column of their own. Take payments 300, 20 and 5 with 課税支給
// 325, 非税支給 0 and 支給合計 325, none excluded: the sum is 975. If the layout shows the 300, taken is
// 300 + 325 + 0 + 325 = 950, and column 7 gets 25.
void ClSyukeiProc::MakeListLine1(const StSYUKEIROW* row) {
  if (!row) return;
  StSYUKEIPRNLINE& l = m_PrnLine1;
  l = StSYUKEIPRNLINE{};
  std::snprintf(l.Code, sizeof l.Code, "%.8s", row->Code);
  std::snprintf(l.Name, sizeof l.Name, "%s", row->Name);
  const auto pay = [&](int c, const char* code) {
    const long at = FindShikyuItem(code);
    if (at >= 0) l.Shikyu[c] = row->Value[at];
    // An unused free column gets 0 digits and prints blank; the fixed columns from 8 on keep 11
    // digits even when the lookup fails.
    l.ShikyuDigits[c] = at >= 0 || c >= 8 ? 11 : 0;
    return ListSummed(m_pShikyuExclude, at) ? l.Shikyu[c] : 0;
  };
  int64_t taken = 0;
  for (int c = 0; c < 7; ++c) taken += pay(c, m_Layout.List1[c]);
  taken += pay(8, "課税支給") + pay(9, "非税支給") + pay(10, "支給合計");
  int64_t sum = 0;
  l.Shikyu[7] = SumShikyuValue(&sum, row) < 0 ? kPrnOver : sum - taken;
  l.ShikyuDigits[7] = 11;
  // A column of -1 subtracts an item without showing it. An excluded item still shows but returns
  // 0, because the sum does not contain it.
  const auto koj = [&](int c, long at) {
    if (at >= 0 && c >= 0) l.Kojo[c] = row->Value[at];
    if (c >= 0) l.KojoDigits[c] = at >= 0 || c >= 8 ? 11 : 0;
    return ListSummed(m_pKojoExclude, at < 0 ? -1 : at - m_nShikyuCnt) && at >= 0 ? row->Value[at] : 0;
  };
  taken = 0;
  for (int c = 0; c < 8; ++c) taken += koj(c, FindKojoItem(m_Layout.List2[c]));
  taken += koj(9, FindKojoItem("控除合計"));
  // These four get no fixed column, but they are looked up in the deduction list, so without this
  // step their amounts would stay in "other deductions".
  for (const char* key : {"社保合計", "課税対象", "年調年税", "源泉徴収"}) taken += koj(-1, FindKojoItem(key));
  l.Kojo[8] = SumKojoValue(&sum, row) < 0 ? kPrnOver : sum - taken;
  l.KojoDigits[8] = 11;
  koj(10, FindSonotaItem("差引支給"));
}

void ClSyukeiProc::MakeListLine2(const StSYUKEIROW* row) {
  if (!row) return;
  StSYUKEIPRNLINE& l = m_PrnLine2;
  l = StSYUKEIPRNLINE{};
  std::snprintf(l.Code, sizeof l.Code, "%.8s", row->Code);
  std::snprintf(l.Name, sizeof l.Name, "%s", row->Name);
  const bool bonus = m_tally.access->bonus;
  const auto value = [&](long at) { return at >= 0 ? row->Value[at] : 0; };
  l.Shikyu[0] = value(FindShikyuItem(bonus ? "22001" : "12001"));
  l.Shikyu[8] = value(FindShikyuItem("課税支給"));
  l.Shikyu[9] = value(FindShikyuItem("非税支給"));
  l.Shikyu[10] = value(FindShikyuItem("支給合計"));
  // Taken from the total, not from a sum of items as in MakeListLine1: 支給合計 325 less column 0 of
  // 300 leaves 25.
  l.Shikyu[7] = l.Shikyu[10] - l.Shikyu[0];
  for (int c : {0, 7, 8, 9, 10}) l.ShikyuDigits[c] = 9;
  // The codes run from 13001 to 13007, or from 23001 to 23006 for the bonus tally, whose column 6
  // stays 0 and is left out by BuildPrnPage2.
  const int fixedKojo = bonus ? 6 : 7;
  int64_t taken = 0;
  const auto koj = [&](int c, long at) {
    if (c >= 0) l.Kojo[c] = value(at), l.KojoDigits[c] = 9;
    return ListSummed(m_pKojoExclude, at < 0 ? -1 : at - m_nShikyuCnt) && at >= 0 ? row->Value[at] : 0;
  };
  char code[8];
  for (int c = 0; c < fixedKojo; ++c) {
    std::snprintf(code, sizeof code, "%d", (bonus ? 23001 : 13001) + c);
    taken += koj(c, FindKojoItem(code));
  }
  taken += koj(9, FindKojoItem("控除合計"));
  for (const char* key : {"社保合計", "課税対象", "年調年税", "源泉徴収"}) taken += koj(-1, FindKojoItem(key));
  int64_t sum = 0;
  l.Kojo[8] = SumKojoValue(&sum, row) < 0 ? kPrnOver : sum - taken;
  l.KojoDigits[8] = 9;
  koj(10, FindSonotaItem("差引支給"));
}

// ---- totals -----------------------------------------------------------------

void ClSyukeiProc::AddListKei(long kind2) {
  const StSYUKEIPRNLINE& l = kind2 ? m_PrnLine2 : m_PrnLine1;
  for (int c = 0; c < 11; ++c) {
    m_nPrnShikyuKei[c] = IsOverValue(l.Shikyu[c]) ? kPrnOver : m_nPrnShikyuKei[c] + l.Shikyu[c];
    m_nPrnKojoKei[c] = IsOverValue(l.Kojo[c]) ? kPrnOver : m_nPrnKojoKei[c] + l.Kojo[c];
  }
}

// The kShikyuKojo bits are requested whatever hyojiKbn holds, and kNencho only when hyojiKbn has
// it along with them. kKintai is left out, which keeps the payments at slot 0, as the Find
// functions assume.
long ClSyukeiProc::ListRow(StSYUKEIROW* row, long at, long hyojiJun, long hyojiKbn) {
  const long bits = kShikyuKojo | ((hyojiKbn & kShikyuKojo) && (hyojiKbn & kNencho) ? kNencho : 0);
  return GetMtrxData(row, at, 1, hyojiJun, bits);
}

// A null shain totals the whole list; otherwise only marked employees count, and an index past
// nShainCnt or a null flag array means unmarked. The work goes through m_PrnLine1 or m_PrnLine2,
// so a page makes its totals before it fills a line of its own.
long ClSyukeiProc::MakeListKeiSel(const StSYUKEIPRNSHAIN* shain, long hyojiKbn, long kind2) {
  std::memset(m_nPrnShikyuKei, 0, sizeof m_nPrnShikyuKei);
  std::memset(m_nPrnKojoKei, 0, sizeof m_nPrnKojoKei);
  std::unique_ptr<StSYUKEIROW> row(new (std::nothrow) StSYUKEIROW);
  if (!row) return kListNoMemory;
  for (long i = 0; i < m_nShainCnt; ++i) {
    if (shain && (i >= shain->nShainCnt || !shain->pPrnFlag || !shain->pPrnFlag[i])) continue;
    // The totals stay partial on an error; the page builders then return before setting
    // m_nPrnKeiFlag, so the next page starts them afresh.
    if (long r = ListRow(row.get(), i, 0, hyojiKbn); r < 0) return r;
    if (kind2) MakeListLine2(row.get());
    else MakeListLine1(row.get());
    AddListKei(kind2);
  }
  return 0;
}

long ClSyukeiProc::MakeListKei(long hyojiKbn, long kind2) { return MakeListKeiSel(nullptr, hyojiKbn, kind2); }

// ---- pages ------------------------------------------------------------------

long ClSyukeiProc::BuildPrnPage1(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows,
                                 long hyojiJun, long hyojiKbn, SyukeiPrnFields* fields) {
  if (!fields) return -10007;
  fields->clear();
  MakeExcludeFlag();
  const bool marked = hyojiJun == 0 && shain && shain->nPrnKbn != 0;
  // The totals cover the whole job: the first page makes them and later pages reuse them. The flag
  // and the arrays are shared with BuildPrnPage2, which totals a different line, so the flag must
  // be back at 0 before another form or selection prints.
  if (m_nPrnKeiFlag == 0) {
    if (long r = marked ? MakeListKeiSel(shain, hyojiKbn, 0) : MakeListKei(hyojiKbn, 0); r < 0) return r;
    m_nPrnKeiFlag = 1;
  }
  SetPrnHeader(fields, head, hyojiJun, hyojiJun == 0 ? (marked ? shain->nPrnCnt : rows) : GetShainCount(hyojiJun));
  for (int i = 0; i < 11; ++i) {
    fields->push_back({ListName("T01%02d", i + 1), m_szPrnShikyuTitle[i]});
    fields->push_back({ListName("T02%02d", i + 1), m_szPrnKojoTitle[i]});
  }
  const bool totals = hyojiJun == 2;
  fields->push_back({"Retsumei0", totals ? "集  計" : "社  員"});
  fields->push_back({"Retsumei1", totals ? "区  分" : "コード"});
  fields->push_back({"Retsumei2", totals ? "所　　　　属" : "氏　　　　名"});
  std::unique_ptr<StSYUKEIROW> row(new (std::nothrow) StSYUKEIROW);
  if (!row) return kListNoMemory;
  // Position p takes two printed lines: p = 0 fills D01 and D02, p = 19 fills D39 and D40.
  const auto amounts = [&](int p) {
    for (int j = 0; j < 11; ++j) {
      fields->push_back({ListName("D%02d%02d", 2 * p + 1, j + 1), ListAmount(m_PrnLine1.Shikyu[j], m_PrnLine1.ShikyuDigits[j])});
      fields->push_back({ListName("D%02d%02d", 2 * p + 2, j + 1), ListAmount(m_PrnLine1.Kojo[j], m_PrnLine1.KojoDigits[j])});
    }
  };
  bool total = false;
  if (!marked) {
    const long first = GetPrn1TopPos(page);
    for (int p = 0; p < 20; ++p) {
      // The total needs a free position. If the last row lands on p = 18, the total goes into the
      // last position of this page; if it lands on p = 19, the total waits for the next page.
      if (first + p >= rows) {
        total = true;
        break;
      }
      if (ListRow(row.get(), first + p, hyojiJun, hyojiKbn) < 0) break;
      MakeListLine1(row.get());
      const uint8_t level = row->Level;
      if (IsBumonKeiRow(level) || IsChokuzokuKeiRow(level)) {
        const char* kind = level == 1 || level == 4 ? "大部門" : level == 2 ? "中部門" : level == 3 ? "小部門" : "";
        char count[32] = {}, text[48];
        CConv().CommaStr(count, static_cast<LONG>(row->Ninzu));
        std::snprintf(text, sizeof text, "%33s人", count);
        fields->push_back({ListName("I%02d01", p + 1), kind});
        fields->push_back({ListName("I%02d02", p + 1), row->Caption});
        fields->push_back({ListName("I%02d03", p + 1), text});
      } else {
        std::string name = row->Name;
        if (hyojiJun != 0) {
          const char* indent = level == 11 || level == 12 ? "" : level == 7 || level == 13 ? "　" : level == 8 || level == 10 ? "　　" : nullptr;
          name = indent ? indent + name : std::string();
        }
        fields->push_back({ListName("I%02d01", p + 1), row->Code});
        fields->push_back({ListName("I%02d02", p + 1), name});
      }
      amounts(p);
    }
  } else {
    long seen = 0, i = 0;
    int p = 0;
    const long skip = (page - 1) * 20;
    for (; i < shain->nShainCnt && p < 20; ++i) {
      if (!shain->pPrnFlag[i]) continue;
      if (seen++ < skip) continue;
      if (ListRow(row.get(), i, 0, hyojiKbn) < 0) break;
      MakeListLine1(row.get());
      fields->push_back({ListName("I%02d01", p + 1), row->Code});
      fields->push_back({ListName("I%02d02", p + 1), row->Name});
      amounts(p++);
    }
    if (p < 20) {
      for (; i < shain->nShainCnt; ++i) seen += shain->pPrnFlag[i] ? 1 : 0;
      // The count in seen includes the marks passed over for earlier pages. A page filled with 20
      // employees leaves the total to the next page, which then passes over all marks and prints
      // the total alone.
      total = seen >= shain->nPrnCnt;
    }
  }
  if (total) {
    fields->push_back({"I2002", "総計"});
    for (int j = 0; j < 11; ++j) {
      fields->push_back({ListName("D39%02d", j + 1), ListAmount(m_nPrnShikyuKei[j], 11)});
      fields->push_back({ListName("D40%02d", j + 1), ListAmount(m_nPrnKojoKei[j], 11)});
    }
  }
  return 0;
}

long ClSyukeiProc::BuildPrnPage2(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long hyojiKbn,
                                 SyukeiPrnFields* fields) {
  if (!fields || !shain) return -10007;
  fields->clear();
  MakeExcludeFlag();
  if (m_nPrnKeiFlag == 0) {
    if (long r = MakeListKeiSel(shain, hyojiKbn, 1); r < 0) return r;
    m_nPrnKeiFlag = 1;
  }
  SetPrnHeader(fields, head, 0, shain->nPrnCnt ? shain->nPrnCnt : m_nShainCnt);
  std::unique_ptr<StSYUKEIROW> row(new (std::nothrow) StSYUKEIROW);
  if (!row) return kListNoMemory;
  const bool bonus = m_tally.access->bonus;
  // The printed columns: payment 0, 7, 9, 10; deduction 0, 1, 2 + 3, 4, 5, (6), 8, 10.
  const auto put = [&](int line, const int64_t* pay, const int64_t* koj, const uint8_t* payD, const uint8_t* kojD) {
    int col = 3;
    const auto add = [&](int64_t v, uint8_t d) { fields->push_back({ListName("D%02d%02d", line, col++), ListAmount(v, d)}); };
    for (int c : {0, 7, 9, 10}) add(pay[c], payD ? payD[c] : 9);
    add(koj[0], kojD ? kojD[0] : 9);
    add(koj[1], kojD ? kojD[1] : 9);
    add(koj[2] + koj[3], kojD ? kojD[2] : 9);
    add(koj[4], kojD ? kojD[4] : 9);
    add(koj[5], kojD ? kojD[5] : 9);
    // Without column 6 the bonus form moves what follows one place left: deductions 8 and 10 print
    // at 12 and 13 instead of 13 and 14.
    if (!bonus) add(koj[6], kojD ? kojD[6] : 9);
    add(koj[8], kojD ? kojD[8] : 9);
    add(koj[10], kojD ? kojD[10] : 9);
  };
  long i = 0;
  for (long seen = 0, skip = (page - 1) * 30; i < m_nShainCnt && seen < skip; ++i)
    if (i < shain->nShainCnt && shain->pPrnFlag && shain->pPrnFlag[i]) ++seen;
  bool total = false;
  for (int l = 0; l < 30; ++l) {
    while (i < m_nShainCnt && !(i < shain->nShainCnt && shain->pPrnFlag && shain->pPrnFlag[i])) ++i;
    if (i >= m_nShainCnt) {
      total = true;
      break;
    }
    if (ListRow(row.get(), i++, 0, hyojiKbn) < 0) break;
    MakeListLine2(row.get());
    fields->push_back({ListName("D%02d01", l + 1), row->Code});
    fields->push_back({ListName("D%02d02", l + 1), row->Name});
    put(l + 1, m_PrnLine2.Shikyu, m_PrnLine2.Kojo, m_PrnLine2.ShikyuDigits, m_PrnLine2.KojoDigits);
  }
  if (total) {
    fields->push_back({"D3002", "＜総　計＞"});
    put(30, m_nPrnShikyuKei, m_nPrnKojoKei, nullptr, nullptr);
  }
  return 0;
}

void ClSyukeiProc::MakePrnPage1(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows,
                                long hyojiJun, long hyojiKbn) {
  SyukeiPrnFields fields;
  long r = 0;
  // Building the fields can throw; turning that into a code lets HandPrnPage report it instead of
  // passing the exception to the caller.
  try {
    r = BuildPrnPage1(page, shain, head, rows, hyojiJun, hyojiKbn, &fields);
  } catch (const std::bad_alloc&) {
    r = kListNoMemory;
  }
  HandPrnPage(1, r, fields);
}

void ClSyukeiProc::MakePrnPage2(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long hyojiKbn) {
  SyukeiPrnFields fields;
  long r = 0;
  try {
    r = BuildPrnPage2(page, shain, head, hyojiKbn, &fields);
  } catch (const std::bad_alloc&) {
    r = kListNoMemory;
  }
  HandPrnPage(2, r, fields);
}
