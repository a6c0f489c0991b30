// Transfer requests (form KF212, 15 payees a page, each page printed three
// times) and plain transfer lists (18 lines a page): page counts and the
// page fillers that hand each page's named objects to the print manager.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ClBankPay.h"
#include "ClMsgMgr.h"
#include "StKYOBANKDATA.h"
#include "TblRecords.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// Turns the rows and page records built by the processor into named text objects, one page at a
// time, and gives them to the print manager. A filler allocates a page buffer, works out which
// page record or row range the page number means, fills the buffer and hands it over. The fillers
// return nothing, so a failure is reported through the print manager's error code. Page counts and
// fillers read the same groups, so the transfer data must be loaded before either is used.
constexpr long kRequestObjects = 134;
// Seven heading objects plus 18 lines of 12 columns: 7 + 216 = 223. A further heading or column
// needs a larger number, because Page::Set drops what does not fit.
constexpr long kListObjects = 223;

// A null detail leaves the message text as it was and reports the code alone.
void Fail(long code, const char* detail) {
  if (detail) ClMsgMgr::Instance()->SetDtlMsg(detail);
  ClPrnMgr::Instance()->SetErrCode(code);
}

// One page of named texts, handed over whole.
class Page {
 public:
  explicit Page(long size) : m_size(size) {}
  // The trailing parentheses value-initialise the array. Hand passes the full size, so slots that
  // stay unfilled must still hold initialised entries.
  bool Alloc() {
    m_obj = new (std::nothrow) StOBJINFO[m_size]();
    if (!m_obj) Fail(-10450, "メモリの確保に失敗しました。");
    return m_obj != nullptr;
  }
  ~Page() { delete[] m_obj; }
  // Slots are taken in call order. Once m_size is reached further entries are dropped without an
  // error; a null value becomes an empty text.
  void Set(const char* name, const char* value) {
    if (m_used < m_size) {
      m_obj[m_used].strName = name;
      m_obj[m_used].strValue = value ? value : "";
      ++m_used;
    }
  }
  void Set(const char* name, const CString& value) { Set(name, value.GetString()); }
  void Setf(const char* name, const char* fmt, long v) {
    char b[64];
    std::snprintf(b, sizeof b, fmt, v);
    Set(name, b);
  }
  void Line(const char* fmt, long line, const char* value) {
    char n[16];
    std::snprintf(n, sizeof n, fmt, line);
    Set(n, value);
  }
  // The count handed over is the allocated size, not m_used. The array still belongs to this Page
  // and is freed when the filler returns.
  void Hand(ClBankPayProc& p) {
    StFORMINFO f{};
    f.nObjCount = static_cast<int32_t>(m_size);
    f.pObj = m_obj;
    p.HandPage(&f);
  }

 private:
  long m_size;
  long m_used = 0;
  StOBJINFO* m_obj = nullptr;
};

CString Width(CY v, short width) {
  CString s;
  CConv().ConvCYtoStr(s, v, width, 0);
  return s;
}
// A CY counts ten-thousandths, so a plain count is scaled before Width can format it like an
// amount: 12 becomes 120000.
CY BankPayPrintCount(long n) {
  CY c{};
  c.int64 = static_cast<int64_t>(n) * 10000;
  return c;
}
// Stops at the array's end, so a field filled to its last byte without a terminator is not read
// past.
template <size_t N>
std::string Str(const char (&s)[N]) {
  return std::string(s, strnlen(s, N));
}

}  // namespace

void ClBankPayProc::HandPage(StFORMINFO* page) { ClPrnMgr::Instance()->SetFormData(page); }

// One size serves both names, chosen by the longer one in bytes: up to 14 gives 1, 15 to 22 gives
// 2, longer gives 3. A null name counts as length 0.
int ClBankPayProc::JudgeFont(const char* bank, const char* shiten) {
  size_t n = std::max(bank ? std::strlen(bank) : 0, shiten ? std::strlen(shiten) : 0);
  return n <= 14 ? 1 : n <= 22 ? 2 : 3;
}

long ClBankPayProc::GetMaxPage(const StBPAYPRNDATA* prn, long list, int detail, long* first) const {
  // One extra line for the grand total, then rounded up: 17 rows give 35 / 18 = 1 page, 18 rows
  // give 36 / 18 = 2, the second holding the total alone.
  if (list) return (GetDataCnt(detail) + 1 + 17) / 18;
  if (!prn) return 0;
  long n = 0;
  GetMotoBankShainCnt(prn->Moto, &n);
  if (n == 0) return 0;
  // The position in m_pages of the account's first page, to which SetKF212FormData adds the page
  // number. It is left untouched for lists and for an account without rows.
  if (first) GetPageArrOfs(prn->Moto, first);
  // Agrees with the 15 lines at which RequestPager closes a page: 15 rows give 1, 16 give 2. The
  // three printings are not counted here.
  return (n + 14) / 15;
}

long ClBankPayProc::GetMaxPageSaki(const StBPAYPRNDATA*, long list, int, long*) const {
  return static_cast<long>(list ? m_listSaki.size() : m_pagesSaki.size());
}

namespace {

// The bank of a request: both names start in one column, the longer one
// ending at column 30.
void RequestBank(Page& pg, const StBPAYMOTOBANKCOMBODATA& b) {
  std::string bank = Str(b.BankName), shiten = Str(b.ShitenName);
  size_t longer = std::max(bank.size(), shiten.size());
  // Both names get the same padding, taken from the longer one: at 12 bytes, 18 spaces go before
  // each name. From 30 bytes on there is no padding.
  std::string pad(longer < 30 ? 30 - longer : 0, ' ');
  pg.Set("BankName", (pad + bank).c_str());
  pg.Set("ShitenName", (pad + shiten).c_str());
}

}  // namespace

// Shared by both arrangements once the page record is known.
static void FillRequest(ClBankPayProc& p, Page& pg, const StBPAYPRNPAGEDATA& page, long r, long pages,
                        const StBPAYPRNDATA* prn, const StBPAYMOTOBANKCOMBODATA* bank, const StCOMPINFO* comp,
                        const StBPAYSUBTOTALDATA& group, bool saki);

void ClBankPayProc::SetKF212FormData(long page, const StBPAYPRNDATA* prn, long first, long pages) {
  if (!prn) return Fail(-10007, nullptr);
  // 14 objects outside the lines (date, page numbers, bank, client, totals) plus 15 lines of at
  // most 8: 14 + 120 = 134.
  Page pg(kRequestObjects);
  if (!pg.Alloc()) return;
  // Three consecutive page numbers share one page record: 1 to 3 give r = 1, 4 gives r = 2.
  long r = (page - 1) / 3 + 1;
  long at = first + r - 1;
  // The page number is tested by itself because page 0 also yields r = 1, as -1 / 3 is 0.
  if (page < 1 || at < 0 || at >= static_cast<long>(m_pages.size()))
    return Fail(-10450, "不正なページが指定されました。");
  const StBPAYPRNPAGEDATA& pd = m_pages[at];
  FillRequest(*this, pg, pd, r, pages, prn, &prn->Moto, m_comp, m_sub[pd.Group], false);
  pg.Hand(*this);
}

void ClBankPayProc::SetKF212FormDataSaki(long page, const StBPAYPRNDATA* prn, long, long pages) {
  if (!prn) return Fail(-10007, nullptr);
  Page pg(kRequestObjects);
  if (!pg.Alloc()) return;
  long r = (page - 1) / 3 + 1;
  // No offset is added here: these pages run through the receiving banks in one sequence from the
  // start of m_pagesSaki.
  if (page < 1 || r > static_cast<long>(m_pagesSaki.size())) return Fail(-10450, "不正なページが指定されました。");
  const StBPAYPRNPAGEDATA& pd = m_pagesSaki[r - 1];
  // A requested bank with a code of 1 or more wins. Otherwise the paying account is used if
  // GetCompMotoBankData counted exactly one choice, so that call has to come first; with none or
  // several the bank names are left out.
  const StBPAYMOTOBANKCOMBODATA* bank =
      prn->IraiBank.BankCode >= 1 ? &prn->IraiBank : m_choices == 1 ? &prn->Moto : nullptr;
  FillRequest(*this, pg, pd, r, pages, prn, bank, m_comp, m_subSaki[pd.Group], true);
  pg.Hand(*this);
}

static void FillRequest(ClBankPayProc& p, Page& pg, const StBPAYPRNPAGEDATA& page, long r, long pages,
                        const StBPAYPRNDATA* prn, const StBPAYMOTOBANKCOMBODATA* bank, const StCOMPINFO* comp,
                        const StBPAYSUBTOTALDATA& group, bool saki) {
  CConvYmd ymd;
  CString year;
  short month = 0, day = 0, era = 0;
  ymd.ConvWareki(prn->FurikomiYMD, year, &month, &day, &era);
  year.Trim();
  pg.Set("Year", year);
  pg.Setf("Month", "%d", month);
  pg.Setf("Day", "%d", day);
  pg.Set("MaxPage", Width(BankPayPrintCount(pages), 3));
  pg.Set("CurPage", Width(BankPayPrintCount(r), 3));
  CY pageTotal{};
  long line = 0;
  for (const StBPAYDISPINDEX& l : page.Lines) {
    ++line;
    const StKYOBANKDATA* b = p.GetBank(l.Bank);
    const StKYOBANKDATA* s = p.GetBank(l.Shiten);
    const char* bn = b ? b->BankName : "";
    const char* sn = s ? s->ShitenName : "";
    if (line == 1 && bank) RequestBank(pg, *bank);
    static const char* const kFont[3][2] = {{"D%02ld01", "D%02ld02"}, {"D%02ld10", "D%02ld11"},
                                            {"D%02ld12", "D%02ld13"}};
    int f = ClBankPayProc::JudgeFont(bn, sn) - 1;
    pg.Line(kFont[f][0], line, bn);
    pg.Line(kFont[f][1], line, sn);
    // Row numbers refer to the arrangement's own row vector, so saki must match the page record
    // passed in.
    const StBPAYRSDATA* row = saki ? p.RowSaki(l.Row) : p.Row(l.Row);
    if (!row) return Fail(-10008, "振込データを読み込めません。");
    // The client's name is taken from the first row of the page and stands for the whole page.
    if (line == 1) {
      pg.Set("NameKana", Str(row->ClientKana).c_str());
      pg.Set(std::strlen(row->ClientName) < 25 ? "BigName" : "SmallName", Str(row->ClientName).c_str());
      pg.Set("Tel", comp ? Str(comp->CompanyTel).c_str() : "");
    }
    if (row->SakiKamoku == 1) pg.Line("D%02ld03", line, "○");
    if (row->SakiKamoku == 2) pg.Line("D%02ld04", line, "○");
    char koza[16];
    std::snprintf(koza, sizeof koza, "%07d", row->SakiKozaNo);
    pg.Line("D%02ld05", line, koza);
    pg.Line("D%02ld06", line, Str(row->Kana).c_str());
    pg.Line(std::strlen(row->Name) < 19 ? "D%02ld07" : "D%02ld09", line, Str(row->Name).c_str());
    CY kin = BankPayAmount(*row);
    pg.Line("D%02ld08", line, Width(kin, 9).GetString());
    // GetFurikomiKind also answers 2 for an account that is not among the company's own, so such a
    // row gets the circle too.
    if (p.GetFurikomiKind(*row) == 2) pg.Line("D%02ld0A", line, "○");
    pageTotal.int64 += kin.int64;
  }
  pg.Setf("S0101", "%ld", line);
  pg.Set("S0102", Width(pageTotal, 11));
  // RequestPager closes a page early only at the end of a group, so fewer than 15 lines means the
  // group is complete. A group ending on exactly 15 lines is recognised by Last.
  if (line < 15 || page.Last) {
    pg.Set("S0201", Width(BankPayPrintCount(group.Count), 4));
    pg.Set("S0202", Width(group.Total, 11));
  }
}

namespace {

void ListHead(Page& pg, const StCOMPINFO* comp, long kind, long era, const char* title, const char* group,
              long date) {
  pg.Set("Title", "");
  pg.Set("CompanyName", comp ? Str(comp->CompanyName).c_str() : "");
  // Without a group text the object is omitted; kind only selects the label in front of it.
  if (group) {
    CString g;
    g.Format(kind == 2 ? "還付金支払日：%s" : "支給グループ：%s", group);
    pg.Set("GroupName", g);
  }
  pg.Set("SumYM", title);
  pg.Set("Page", "");
  pg.Setf("Date", "%ld", era);
  char d[64] = {};
  CConvYmd ymd;
  if (era == 0) ymd.ConvWareki(d, date, 8);
  else ymd.ConvSeireki(d, date, 3);
  CString s;
  s.Format("振込指定日：%s", d);
  pg.Set("Shikyubi", s);
}

void ListLine(Page& pg, long l, const StBPAYMTRXDATA& r) {
  char n[16];
  auto put = [&](int col, const char* v) {
    std::snprintf(n, sizeof n, "D%02ld%02d", l, col);
    pg.Set(n, v);
  };
  put(1, Str(r.BankCode).c_str());
  put(2, Str(r.ShitenCode).c_str());
  put(3, Str(r.BankKana).c_str());
  put(4, Str(r.BankName).c_str());
  put(5, Str(r.ShitenKana).c_str());
  put(6, Str(r.ShitenName).c_str());
  put(7, Str(r.Kamoku).c_str());
  put(8, Str(r.KozaNo).c_str());
  put(9, Str(r.ShainCode).c_str());
  put(10, Str(r.Kana).c_str());
  // Subtotal and group rows carry no employee code because GetData leaves the field zeroed. Their
  // count text is right-aligned and their amount gets 11 places instead of 9. The paying-account
  // heading also has no code, so it is told apart by its name and shows no amount.
  const bool noShain = r.ShainCode[0] == 0;
  const bool head = std::strcmp(r.Name, "＜振込元＞") == 0;
  char name[40];
  std::snprintf(name, sizeof name, noShain && !head ? "%30s" : "%s", Str(r.Name).c_str());
  put(11, name);
  if (!head) put(12, Width(r.Kin, noShain ? 11 : 9).GetString());
}

}  // namespace

void ClBankPayProc::SetNormalFormData(long kind, long page, const StBPAYPRNDATA* prn, long era, const char* title,
                                      int detail, const char* group) {
  if (!prn || !title) return Fail(-10007, nullptr);
  Page pg(kListObjects);
  if (!pg.Alloc()) return;
  ListHead(pg, m_comp, kind, era, title, group, prn->FurikomiYMD);
  m_allNames = prn->AllNames;
  const long rows = GetDataCnt(detail);
  const long first = (page - 1) * 18;
  for (long l = 1; l <= 18; ++l) {
    if (first + l - 1 == rows) {
      pg.Set("D1804", "＜合計＞");
      char c[32], t[40];
      CConv().CommaStr(c, static_cast<LONG>(m_count));
      std::snprintf(t, sizeof t, "%28s件", c);
      pg.Set("D1811", t);
      pg.Set("D1812", Width(m_total, 11));
      break;
    }
    StBPAYMTRXDATA r{};
    // The first line of a page shows its bank and branch even when they repeat the line before,
    // which is on the previous sheet.
    if (long e = GetData(&r, first + l - 1, detail, l == 1 || m_allNames, 1); e < 0) return Fail(e, nullptr);
    ListLine(pg, l, r);
  }
  pg.Hand(*this);
}

void ClBankPayProc::SetNormalFormDataSaki(long kind, long page, const StBPAYPRNDATA* prn, long era, const char* title,
                                          int, const char* group) {
  if (page < 1 || page > static_cast<long>(m_listSaki.size())) return Fail(-10450, "不正なページが指定されました。");
  if (kind < 0 || kind > 2 || era < 0 || era > 1 || !prn || !title) return Fail(-10007, nullptr);
  Page pg(kListObjects);
  if (!pg.Alloc()) return;
  ListHead(pg, m_comp, kind, era, title, group, prn->FurikomiYMD);
  const StBPAYPRNPAGEDATA& pd = m_listSaki[page - 1];
  // The page record already contains the bank's subtotal as a line. The first line gets no
  // predecessor, so its bank columns are filled.
  for (size_t l = 0; l < pd.Lines.size(); ++l) {
    StBPAYMTRXDATA r{};
    if (long e = GetDataSaki(&r, &pd.Lines[l], l ? &pd.Lines[l - 1] : nullptr, prn->AllNames, 1); e < 0)
      return Fail(e, nullptr);
    ListLine(pg, static_cast<long>(l + 1), r);
  }
  pg.Hand(*this);
}
