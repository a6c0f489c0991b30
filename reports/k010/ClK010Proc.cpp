// The payment slip's tally: the rows in their fixed order, the pay-group
// list rebuilt by each tally, the department range and the month texts.
#include "ClK010Proc.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "common/ReportText.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "win/cstring.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

// Runs one tally at a time and turns its result into the texts that the grid, the printed page and
// the text export show. Syukei has the access object fill four detail rows and adds the fifth
// itself; the rows, their count and the pay-group list stay here until the next tally. The text
// methods read that state, so group names and row texts are empty before a first tally.
// CreateAccess must come before Syukei, while the converter and the calendar flag may be set
// before or after it, because both setters pass the value on.
ClK010Proc::ClK010Proc() = default;

ClK010Proc::~ClK010Proc() { delete m_pAccess; }

// The converter is borrowed: it is kept for later access objects and never deleted here, so it
// must outlive this object.
void ClK010Proc::SetConvYmd(CConvYmd* conv) {
  m_conv = conv;
  if (m_pAccess) m_pAccess->SetConvYmd(conv);
}

// The old object goes first, so after a failed allocation m_pAccess is null and Syukei answers
// -10007.
long ClK010Proc::CreateAccess() {
  delete m_pAccess;
  m_pAccess = new (std::nothrow) ClK010Access;
  if (!m_pAccess) return -10000;
  m_pAccess->SetConvYmd(m_conv);
  m_pAccess->SetGengou(m_gengou);
  return 0;
}

// The row order is fixed: 0 salary, 1 bonus, 2 and 3 the two KabusokuData kinds, 4 the total.
// LineTexts, PageFields and OutputText test these indexes, so a moved row would blank the wrong
// cells.
long ClK010Proc::Syukei(const StK010COND* cond, long* rows) {
  if (!cond || !m_pAccess) return -10007;
  m_rowCount = kRows;
  if (rows) *rows = kRows;
  std::memset(m_rows, 0, sizeof m_rows);
  long r = m_pAccess->SikyubiData(&m_groups);
  if (r >= 0) {
    StK010BUMON bumon;
    GetBumonInfo(cond->Bumon, &bumon);  // an unknown department tallies the whole company
    // The chain stops at the first negative result and leaves it in r, which is the code the
    // caller gets.
    if ((r = m_pAccess->KyuyoData(cond, &bumon, &m_rows[0])) >= 0 &&
        (r = m_pAccess->SyouyoData(cond, &bumon, &m_rows[1])) >= 0 &&
        (r = m_pAccess->KabusokuData(1, cond, &bumon, &m_rows[2])) >= 0)
      r = m_pAccess->KabusokuData(2, cond, &bumon, &m_rows[3]);
  }
  if (r < 0) {
    // No partial figures: a failed tally leaves no rows to show or print.
    std::memset(m_rows, 0, sizeof m_rows);
    // With a count of 0, GetRowData refuses every index and LineTexts gives blank cells.
    m_rowCount = 0;
    if (rows) *rows = 0;
    return r;
  }
  StK010ROW& total = m_rows[4];
  std::snprintf(total.Label, sizeof total.Label, "%s", "　合計");
  // The rows hold CY integers in ten-thousandths, so 12345678 stands for 1234.5678. They enter the
  // decimal sums as CY, and GetCY brings the totals back to the same scale.
  _CDecimal persons(0L), taxable(0L), tax(0L);
  for (int i = 0; i < 4; ++i) {
    CY v;
    v.int64 = m_rows[i].Persons, persons += v;
    v.int64 = m_rows[i].Taxable, taxable += v;
    v.int64 = m_rows[i].Tax, tax += v;
  }
  total.Persons = persons.GetCY().int64;
  total.Taxable = taxable.GetCY().int64;
  total.Tax = tax.GetCY().int64;
  return 0;
}

long ClK010Proc::GetRowData(StK010ROW* row, long i) const {
  if (!row || i < 0 || i >= m_rowCount) return -10007;
  *row = m_rows[i];
  return 0;
}

const char* ClK010Proc::GroupName(long group) const {
  for (const StK010GROUP& g : m_groups)
    if (g.GroupId == group) return g.Name;
  return "";
}

long ClK010Proc::GetNowYM(long ym[2]) const {
  long r = ClGyomuMgr::Instance()->GetNowYM(&ym[0], &ym[1]);
  return r < 0 ? r : 0;
}

// The flag is also kept here because ConvYmStr chooses western or era years by it; a failed read
// leaves the kept value as it was.
long ClK010Proc::GetGengou(long* flag) {
  if (!flag) return -10007;
  const long r = ClGyomuMgr::Instance()->GetGengou(flag);
  if (r < 0) return r;
  m_gengou = *flag;
  if (m_pAccess) m_pAccess->SetGengou(*flag);
  return 0;
}

// The record is cleared first, so an unknown department (result 1) leaves the same zero codes as
// department 0 (result 0).
long ClK010Proc::GetBumonInfo(long dept, StK010BUMON* out) const {
  std::memset(out, 0, sizeof *out);
  if (dept == 0) return 0;
  StBUMNINFO rec;
  long n = 0;
  if (ClGyomuMgr::Instance()->GetBumnInfo(&rec, dept, &n) != 0 || n == 0) return 1;
  out->DaiCode = rec.DaiIchiCode, out->ChuCode = rec.ChuIchiCode, out->ShoCode = rec.ShoIchiCode;
  out->DeptCode = rec.DeptCode;
  std::memcpy(out->Name, rec.DeptName, sizeof out->Name);
  out->Name[sizeof out->Name - 1] = '\0';
  return 0;
}

// The whole Name field is copied whatever the text's length, so the caller's buffer must be at
// least that large.
long ClK010Proc::GetBumonName(long dept, char* name) const {
  name[0] = '\0';
  StK010BUMON b;
  if (dept == 0 || GetBumonInfo(dept, &b) != 0) return 1;
  std::memcpy(name, b.Name, sizeof b.Name);
  return 0;
}

// The flag is set to 1 or left untouched, so the caller must start it at 0.
long ClK010Proc::CheckNextMonthGroup(long* flag) {
  long kijun = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMKijun(&kijun)) return r;
  HGLOBAL block = nullptr;
  long count = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayGroupList(&block, &count)) return r;
  if (block) {
    const auto* g = static_cast<const StPCNTINFO*>(GlobalLock(block));
    if (g && kijun == 1)
      for (long i = 0; i < count; ++i)
        if (g[i].NextMonthPayFlag == 1) *flag = 1;
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}

void ClK010Proc::ConvYmStr(long ym, CString& text, int kind) const {
  text = "";
  if (!m_conv) return;
  const short y = static_cast<short>(ym / 100), m = static_cast<short>(ym % 100);
  // A full date is needed for the conversion: 202501 becomes 20250131. The last day settles the
  // era of a month in which it changes, as 19890131 is Heisei but 19890101 still Showa.
  const LONG ymd = static_cast<LONG>(ym * 100 + m_conv->GetMaxDay(y, m));
  char buf[64] = "";
  if (m_gengou) m_conv->ConvSeireki(buf, ymd, 3);
  else m_conv->ConvWareki(buf, ymd, kind == 1 ? 8 : 3);
  text = reporttext::CutAfter(buf, "月").c_str();
}

// ---- what the screen, the page and the export show ------------------------

const char* ClK010Proc::FormText(const StK010COND& c) { return c.Kind ? "納期特例用納付書" : "一般用納付書"; }

std::string ClK010Proc::PeriodText(const StK010COND& c, int kind, const char* between) const {
  CString a, b;
  ConvYmStr(c.Start, a, kind);
  if (!c.Kind) return a.GetString();
  ConvYmStr(c.End, b, kind);
  return std::string(a.GetString()) + between + b.GetString();
}

std::string ClK010Proc::BumonText(const StK010COND& c) const {
  if (c.Bumon == 0) return "全社";
  char name[32] = "";
  // The result can be ignored: GetBumonName empties the buffer first, so an unknown department
  // gives an empty text.
  GetBumonName(c.Bumon, name);
  return name;
}

std::string ClK010Proc::Heading(const StK010COND& c, int line) const {
  char t[160];
  if (line == 0) {
    // Both form texts take 40 bytes.
    const std::string form = c.Kind ? std::string("納期特例用納付書") + std::string(24, ' ')
                                    : std::string("一般用納付書") + "　　" + std::string(24, ' ');
    std::snprintf(t, sizeof t, "種別：%s  集計期間：%s", form.c_str(), PeriodText(c, 0).c_str());
  } else {
    std::string group = GroupName(c.Group);
    // Padding counts bytes, not characters, to keep the department at one column: a 10-byte name
    // gets 20 spaces. A name over 30 bytes is not cut and moves the department right.
    if (group.size() < 30) group.append(30 - group.size(), ' ');
    std::snprintf(t, sizeof t, "支給グループ：%s  　部門    ：%s", group.c_str(), BumonText(c).c_str());
  }
  return t;
}

namespace {
std::string K010Comma(int64_t cy) {
  // Whole yen, the fraction rounded half away from zero.
  const bool neg = cy < 0;
  // The subtraction is done unsigned because negating the lowest int64_t would overflow.
  const uint64_t mag = neg ? uint64_t(0) - uint64_t(cy) : uint64_t(cy);
  // 12345678 plus 5000 is 12350678, which divides to 1235 and prints as "1,235".
  const uint64_t v = (mag + 5000) / 10000;
  std::string digits = std::to_string(v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  // A small negative such as -4999 rounds to 0 and prints without a sign.
  return neg && v ? "-" + out : out;
}
}  // namespace

std::string ClK010Proc::PersonsText(int64_t cy) {
  // The limits are what fits seven characters, "999,999" and "-99,999"; beyond them the cell shows
  // seven asterisks. The unrounded value is tested, so rounding cannot push a figure past the
  // width.
  if (cy > 999999LL * 10000 || cy < -99999LL * 10000) return "*******";
  return K010Comma(cy);
}

std::string ClK010Proc::AmountText(int64_t cy) {
  // The same rule for fourteen characters: eleven digits with three commas, or ten digits with
  // commas and a minus sign.
  if (cy > 99999999999LL * 10000 || cy < -9999999999LL * 10000) return "**************";
  return K010Comma(cy);
}

void ClK010Proc::LineTexts(long i, std::string cells[5]) const {
  for (int k = 0; k < 5; ++k) cells[k].clear();
  if (i < 0 || i >= m_rowCount) return;
  const StK010ROW& r = m_rows[i];
  cells[0] = r.Label;
  cells[1] = r.PayDays;
  // The total row shows no head count, and rows 2 and 3 no taxable amount; PageFields and
  // OutputText leave out the same cells.
  if (i != 4) cells[2] = PersonsText(r.Persons);
  if (i != 2 && i != 3) cells[3] = AmountText(r.Taxable);
  cells[4] = AmountText(r.Tax);
}

long ClK010Proc::PageFields(const StK010COND& c, std::vector<std::pair<std::string, std::string>>* f) const {
  f->clear();
  char company[96] = "";
  if (long r = ClGyomuMgr::Instance()->GetCompName(company); r < 0) return r;
  char date[16];
  std::snprintf(date, sizeof date, "%ld", m_gengou);
  f->push_back({"Title", ""});
  f->push_back({"CompanyName", company});
  f->push_back({"Page", ""});
  f->push_back({"Date", date});
  f->push_back({"Midasi1", FormText(c)});
  f->push_back({"Midasi2", GroupName(c.Group)});
  f->push_back({"Midasi3", PeriodText(c, 1)});
  f->push_back({"Midasi4", BumonText(c)});
  for (long i = 0; i < m_rowCount && i < kRows; ++i) {
    std::string cells[5];
    LineTexts(i, cells);
    char name[8];
    // The second character is the column and the last three the row from 1, so the label of row 0
    // is "D1001" and the tax of row 4 "D4005".
    std::snprintf(name, sizeof name, "D1%03ld", i + 1);
    f->push_back({name, cells[0]});
    if (i != 4) std::snprintf(name, sizeof name, "D2%03ld", i + 1), f->push_back({name, cells[2]});
    if (i != 2 && i != 3) std::snprintf(name, sizeof name, "D3%03ld", i + 1), f->push_back({name, cells[3]});
    std::snprintf(name, sizeof name, "D4%03ld", i + 1);
    f->push_back({name, cells[4]});
  }
  return 0;
}

void ClK010Proc::SetFormData(long, long, const StK010COND& c) const {
  ClPrnMgr* pm = ClPrnMgr::Instance();
  std::vector<std::pair<std::string, std::string>> fields;
  // Nothing is returned to the caller; a failure is reported only through the print manager's
  // error code and the detail message.
  if (long r = PageFields(c, &fields); r < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("会社情報の取得に失敗しました。");
    return pm->SetErrCode(-10450);
  }
  // A full page has 25 fields: 8 headings, 5 labels, 4 head counts, 3 taxable amounts and 5 taxes.
  // Fields beyond the slots would be dropped silently, so raise this when adding more.
  constexpr size_t kSlots = 32;
  std::unique_ptr<StFLAGINFO[]> flags(new (std::nothrow) StFLAGINFO[4]);
  std::unique_ptr<StOBJINFO[]> objs(new (std::nothrow) StOBJINFO[kSlots]);
  if (!flags || !objs) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    return pm->SetErrCode(-10450);
  }
  const char* parts[4] = {"Frame", "Data", "Frame2", "Frame3"};
  for (int i = 0; i < 4; ++i) flags[i].strName = parts[i], flags[i].nFlag = i < 2 ? 1 : 0;
  for (size_t i = 0; i < kSlots; ++i) objs[i].strName = "", objs[i].strValue = "";
  // The slots point into the strings of fields, which must therefore stay unchanged until the
  // print manager has been called.
  for (size_t i = 0; i < fields.size() && i < kSlots; ++i)
    objs[i].strName = fields[i].first.c_str(), objs[i].strValue = fields[i].second.c_str();
  StFORMINFO form;
  form.nFlagCount = 4;
  form.nObjCount = static_cast<int32_t>(kSlots);
  form.pFlag = flags.get();
  form.pObj = objs.get();
  pm->SetFormData(&form);
}


// Shortens in two steps: first the start date loses everything up to its year mark, then the whole
// start date goes. "令和 7年 1月10日～令和 7年 1月31日" takes 34 bytes; without the first "令和 7年" it takes 26
// and fits 30. A text without "～" comes back at full length.
std::string ClK010Proc::ExportPayDays(const char* text, size_t bytes) {
  const std::string t = text ? text : "";
  if (t.size() <= bytes) return t;
  // "～" and "年" as CP932, found on character boundaries.
  auto find = [&](const std::string& s, const char* two, size_t from) {
    // Stepping by whole characters keeps a trail byte from being taken for the start of a match.
    for (size_t k = from; k + 1 < s.size(); k += IsDBCSLeadByte(static_cast<BYTE>(s[k])) ? 2 : 1)
      if (s[k] == two[0] && s[k + 1] == two[1]) return k;
    return std::string::npos;
  };
  const size_t tilde = find(t, "\x81\x60", 0);
  if (tilde == std::string::npos) return t;
  const std::string first = t.substr(0, tilde), last = t.substr(tilde + 2);
  const size_t year = find(first, "\x94\x4e", 0);
  const std::string day = year == std::string::npos ? first : first.substr(year + 2);
  const std::string shortened = day + "～" + last;
  return shortened.size() <= bytes ? shortened : "～" + last;
}

long ClK010Proc::OutputText(ClTextAccessor* head, ClTextAccessor* titles, ClTextAccessor* data, long kind,
                            const char* path, const StK010COND& c, long rows) const {
  if (!head || !titles || !data) return -10007;
  std::unique_ptr<ClTextTarget> target;
  if (long r = reporttext::Open(kind, path, {head, titles, data}, &target)) return r;
  // Once the target is open, a failed write must go through here so that the output is aborted
  // before the code is returned.
  const auto fail = [&](long id) {
    target->Abort();
    return id;
  };
  const std::string group = GroupName(c.Group), bumon = c.Bumon == 0 ? "全社" : BumonText(c);
  // Offsets and sizes here must agree with the layout tables and record buffers in ClK010Wnd.cpp;
  // the head ends at 112 + 28 = 140 bytes.
  reporttext::Put(head, 0, 24, std::string("種別：") + FormText(c));
  reporttext::Put(head, 24, 42, "集計期間：" + PeriodText(c, 0, "～"));
  reporttext::Put(head, 66, 46, "支給グループ：" + group);
  reporttext::Put(head, 112, 28, "部門：" + bumon);
  if (head->Write() != 0) return fail(-10500);
  const char* names[5] = {"区分", "支給日", "人員", "課税支給額", "税額"};
  const long toff[5] = {0, 25, 56, 69, 82}, tsize[5] = {25, 31, 13, 13, 13};
  for (int i = 0; i < 5; ++i) reporttext::Put(titles, toff[i], tsize[i], names[i]);
  if (titles->Write() != 0) return fail(-10500);
  for (long i = 0; i < rows && i < m_rowCount; ++i) {
    const StK010ROW& r = m_rows[i];
    char n[32];
    reporttext::Put(data, 0, 25, r.Label);
    reporttext::Put(data, 25, 31, ExportPayDays(r.PayDays, 30));
    std::snprintf(n, sizeof n, "%12lld", static_cast<long long>(r.Persons / 10000));
    reporttext::Put(data, 56, 13, i == 4 ? "" : n);
    std::snprintf(n, sizeof n, "%12lld", static_cast<long long>(r.Taxable / 10000));
    reporttext::Put(data, 69, 13, i == 2 || i == 3 ? "" : n);
    // The tax goes in as the raw 8-byte CY value, not as text. Offset 82 is not a multiple of 8,
    // hence the byte copy.
    std::memcpy(data->GetRecord() + 82, &r.Tax, sizeof r.Tax);
    if (data->Write() != 0) return fail(-10500);
  }
  return target->Close() < 0 ? -10500 : 0;
}
