// The journal line builder. Rows of one payment are normalised (every
// amount positive, debit and credit exchanged where the sign says so),
// rows posting the same way are merged into the first of them (by a map
// over the normalised key), lines are split into vouchers by employee
// class, and departments, consumption tax and descriptions are worked out
// per line. The file is one ClTextFile written whole or not at all.
#include "t020/ClT020Siwake.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <tuple>

#include "ClEnvMgr.h"
#include "ClTextAccessor.h"
#include "PayItemMap.h"
#include "ClTextFile.h"
#include "TblRecords.h"
#include "t020/ClT020Access.h"
#include "t020/ClT020Proc.h"
#include "t020/T020Layouts.h"
#include "win/clock.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/decimal.h"

namespace {

struct T020TaxKubun {
  int32_t code;
  bool noTax;
};
// Tax classes of the first layout's coding (code, no-tax flag).
const T020TaxKubun kT020Zei1[] = {{0, true},   {11, false}, {13, true},  {14, true},  {15, false}, {16, true}, {17, true},
                          {21, false}, {22, false}, {23, false}, {24, true},  {25, false}, {26, false}, {27, false},
                          {31, true},  {41, false}, {42, true},  {43, true},  {99, true}};
// And of the other layouts.
const T020TaxKubun kT020Zei2[] = {{11, false}, {41, false}, {42, false}, {30, true},  {14, true},  {13, true},  {19, true},
                          {15, false}, {16, true},  {17, true},  {21, false}, {22, false}, {23, false}, {31, false},
                          {32, false}, {33, false}, {24, true},  {25, false}, {26, false}, {27, false}, {35, false},
                          {36, false}, {37, false}, {99, true},  {0, true}};

template <size_t N>
int T020NoTax(const T020TaxKubun (&t)[N], int32_t code) {
  for (const T020TaxKubun& k : t)
    if (k.code == code) return k.noTax ? 1 : 0;
  return 0;
}

bool T020IsSpecialItem(const char* code) {
  if (code[0] != '9') return false;  // as every one of them
  static const char* const k[] = {"91002", "91003", "91005", "91006", "92002",
                                  "92003", "92005", "92006", "93001", "93002"};
  for (const char* s : k)
    if (std::strcmp(code, s) == 0) return true;
  return false;
}

// The chosen rate in percent.
int T020RatePercent(int32_t rate) {
  static const int k[] = {3, 5, 8, 10, 8};
  return rate >= 0 && rate <= 4 ? k[rate] : 0;
}

}  // namespace

struct ClT020Siwake::Norm {
  int32_t kari, kariHojo, kashi, kashiHojo;
  int64_t amount;  // CY units
};

ClT020Siwake::ClT020Siwake(ClT020Proc* proc, int direct, const char* directFolder)
    : m_proc(proc), m_direct(direct), m_directFolder(directFolder) {}

ClT020Siwake::~ClT020Siwake() { T020FreeKamoku(m_kamoku, m_kamokuCount); }

void ClT020Siwake::SetPayments(const StT020TAISHOUINFO* list, long count, const std::vector<int>& ticked) {
  m_pays.assign(list, list + (list ? count : 0));
  m_ticked = ticked;
  m_ticked.resize(m_pays.size(), 0);
  m_checked = false;
}

void ClT020Siwake::SetMasters(StT020KAMOKU* kamoku, long count, long bumonCount, int32_t taxMethod,
                              int32_t taxRound) {
  T020FreeKamoku(m_kamoku, m_kamokuCount);
  m_checked = false;
  m_kamoku = kamoku;
  m_kamokuCount = count;
  m_kamokuAt.clear();
  for (long i = 0; i < count; ++i) m_kamokuAt.emplace(kamoku[i].Code, i);  // the first of a code
  m_bumonCount = bumonCount;
  m_taxMethod = taxMethod;
  m_taxRound = taxRound;
}

void ClT020Siwake::Progress(long position) {
  if (m_progress) m_progress(position);
}

int ClT020Siwake::IsNoTaxKubun1(int32_t code) { return T020NoTax(kT020Zei1, code); }
int ClT020Siwake::IsNoTaxKubun2(int32_t code) { return T020NoTax(kT020Zei2, code); }

bool ClT020Siwake::IsExcluded(long eigyo, long gyoushu, int32_t c) {
  if (eigyo == 0) return gyoushu == 0 ? c == 8 : (c == 3 || c == 6 || c == 7 || c == 8);
  return gyoushu == 0 ? c == 1 : (c == 1 || c == 3 || c == 6 || c == 7);
}

int ClT020Siwake::HasSeizoGenka() const {
  for (long i = 0; i < m_kamokuCount; ++i)
    if (m_kamoku[i].Kubun == 6) return 1;
  return 0;
}

const StT020KAMOKU* ClT020Siwake::Account(int32_t code) const {
  const auto at = m_kamokuAt.find(code);
  return at == m_kamokuAt.end() ? nullptr : &m_kamoku[at->second];
}

void ClT020Siwake::GetKamokuZeiInfo(int side, int32_t code, int32_t* zei, int32_t* bumon) const {
  *zei = 0;
  *bumon = 0;
  if (const StT020KAMOKU* k = Account(code)) {
    *zei = side == 0 ? k->KariZei : k->KashiZei;
    *bumon = k->BumonKanri;
  }
}

void ClT020Siwake::LeftOutOf(const StT020SIWAKEINFO* rows, long n, std::vector<Left>* out) const {
  const long eigyo = m_proc->Eigyo(), gyoushu = m_proc->Gyoushu();
  std::map<int32_t, Left> by;  // by employee number
  for (long r = 0; r < n; ++r) {
    const StT020SIWAKEINFO& row = rows[r];
    const bool noClass = row.ShainType < 1 || row.ShainType > 8;
    if (!row.Paid || (!noClass && !IsExcluded(eigyo, gyoushu, row.ShainType))) continue;
    Left& e = by[row.ShainID];
    e.shain = row.ShainID;
    e.cls = row.ShainType;
    // The pay as its rows sum it: the absence and lateness deductions
    // stand among the payments and are subtracted.
    e.amount += dacr::PayReduces(row.ItemCode) ? -row.Amount.int64 : row.Amount.int64;
  }
  out->clear();
  for (const auto& [shain, e] : by)
    if (e.amount / 10000 != 0) out->push_back(e);
}

int ClT020Siwake::LeftOut(std::string* text, int64_t* total) {
  text->clear();
  *total = 0;
  long count = 0;
  auto yen = [](int64_t v) {
    std::string d = std::to_string(v < 0 ? -v : v), out;
    for (size_t i = 0; i < d.size(); ++i) {
      if (i && (d.size() - i) % 3 == 0) out += ',';
      out += d[i];
    }
    return (v < 0 ? "-" : "") + out;
  };
  for (size_t i = 0; i < m_pays.size(); ++i) {
    if (!m_ticked[i]) continue;
    const StT020TAISHOUINFO& pay = m_pays[i];
    Lines read;
    const Lines* l = nullptr;
    if (int r = LinesOf(i, &read, &l); r < 0) return r;
    char day[64] = {};
    m_proc->FormatYmd(pay.PayDate, day);
    const char* kind = pay.Kind == 0 ? "給与" : pay.Kind == 1 ? "賞与" : "単独年調";
    for (const Left& e : l->left) {
      const int64_t amount = e.amount / 10000;
      const bool noClass = e.cls < 1 || e.cls > 8;
      *total += amount;
      if (++count > 10) continue;
      char line[200];
      std::snprintf(line, sizeof line, "%s %s 社員コード %d 従業員区分 %s：%s円\r\n", kind, day, e.shain,
                    noClass ? "なし" : std::to_string(e.cls).c_str(), yen(amount).c_str());
      *text += line;
    }
  }
  if (count > 10) *text += "ほか" + std::to_string(count - 10) + "件\r\n";
  if (count > 0) *text += "合計：" + yen(*total) + "円";
  return 0;
}

int ClT020Siwake::PrepareSiwake() {
  StT0200001& rec = m_proc->m_rec;
  char kept[sizeof rec.Folder];
  std::memcpy(kept, rec.Folder, sizeof kept);
  if (m_direct && m_directFolder) T020Copy(rec.Folder, m_directFolder);
  auto done = [&](int r) {
    std::memcpy(rec.Folder, kept, sizeof kept);
    return r;
  };
  StT020KAMOKU* k = nullptr;
  int n = m_proc->ReadKamoku(&k);
  if (n < 0) return done(n);
  SetMasters(k, n, 0, 0, 0);
  StT020KBUMON* b = nullptr;
  int nb = m_proc->ReadBumon(&b);
  delete[] b;
  if (nb < 0) return done(nb);
  m_bumonCount = nb;
  // An empty settings table takes the defaults before the free items are
  // supplied: supplied first, they alone would make it look filled.
  int count = m_proc->SsettCount();
  if (count < 0) return done(count);
  if (count == 0)
    if (int r = m_proc->RestoreSsett(HasSeizoGenka()); r < 0) return done(r);
  if (int r = m_proc->SupplySsett(HasSeizoGenka()); r < 0) return done(r);
  if (int r = m_proc->ReadTaxMethod(&m_taxMethod, &m_taxRound); r < 0) return done(r);
  // The mappings follow the departments' present codes before the gaps are filled.
  if (int r = m_proc->RefreshBsett(); r < 0) return done(r);
  if (int r = m_proc->SupplyBsett(); r < 0) return done(r);
  return done(0);
}

int ClT020Siwake::ReadRows(const StT020TAISHOUINFO& pay, StT020SIWAKEINFO** rows) {
  if (m_source) return m_source(pay, rows);
  switch (pay.Kind) {
    case 0: return m_proc->GetSiwakePay(rows, pay.Key1, pay.Key2);
    case 1: return m_proc->GetSiwakeBonus(rows, pay.Key1);
    case 2: return m_proc->GetSiwakeAjust(rows, ClT020Access::DateText(pay.PayDate).c_str());
    default: return 0;
  }
}

bool ClT020Siwake::Lookup(const StT020SIWAKEINFO& row, bool* kari, bool* kashi) const {
  // An account is found with a sub-account it lists (or none given).
  auto found = [this](int32_t code, int32_t hojo) {
    const StT020KAMOKU* k = Account(code);
    if (!k) return false;
    if (!hojo) return true;
    for (int32_t h = 0; h < k->HojoCount; ++h)
      if (k->Hojo[h].Code == hojo) return true;
    return false;
  };
  *kari = found(row.KariCode, row.KariHojo);
  *kashi = found(row.KashiCode, row.KashiHojo);
  return *kari && *kashi;
}

int ClT020Siwake::CheckSiwakeKamoku(int* unposted) {
  if (unposted) *unposted = 0;
  m_checked = false;
  m_lines.assign(m_pays.size(), Lines{});
  const long eigyo = m_proc->Eigyo(), gyoushu = m_proc->Gyoushu();
  long total = 0;
  const long n = static_cast<long>(m_pays.size());
  for (long i = 0; i < n; ++i) {
    Progress(30 * i / n);
    if (!m_ticked[static_cast<size_t>(i)]) continue;
    StT020SIWAKEINFO* rows = nullptr;
    int nr = ReadRows(m_pays[static_cast<size_t>(i)], &rows);
    if (nr < 0) {
      delete[] rows;
      return nr;
    }
    total += nr;
    for (int r = 0; r < nr; ++r) {
      const StT020SIWAKEINFO& row = rows[r];
      if (row.Amount.int64 == 0 || IsExcluded(eigyo, gyoushu, row.ShainType)) continue;
      if (!row.KariCode || !row.KashiCode) {
        if (unposted) *unposted = 1;
        continue;
      }
      bool kari, kashi;
      if (!Lookup(row, &kari, &kashi)) {
        if (unposted) *unposted = 1;
        break;
      }
    }
    // What was checked is what the file gets: the rows are not read again
    // after the clerk's answer.
    Keep(rows, nr, &m_lines[static_cast<size_t>(i)]);
    delete[] rows;
  }
  m_checked = true;
  return static_cast<int>(total);
}

bool ClT020Siwake::Normalise(const StT020SIWAKEINFO& r, Norm* n) const {
  if (!r.KariCode || !r.KashiCode) return false;
  const int64_t a = r.Amount.int64;
  const bool special = T020IsSpecialItem(r.ItemCode);
  const bool reversed = special && (std::strcmp(r.ItemCode, "91002") == 0 || std::strcmp(r.ItemCode, "92002") == 0);
  bool swap;
  if (!special) swap = a < 0;
  else if (reversed) swap = a >= 0;
  else swap = false;
  if (swap) *n = {r.KashiCode, r.KashiHojo, r.KariCode, r.KariHojo, 0};
  else *n = {r.KariCode, r.KariHojo, r.KashiCode, r.KashiHojo, 0};
  n->amount = a < 0 ? -a : a;
  return true;
}

int64_t ClT020Siwake::ContainedTax(int64_t yen, int rate, int32_t rounding) {
  if (rate <= 0 || yen == 0) return 0;
  const _CDecimal d(static_cast<__int64>(yen));
  const _CDecimal divisor = _CDecimal(static_cast<LONG>(100 + rate)) / 100;
  _CDecimal t = d - d / divisor;
  t.Round(rounding == 1 ? 3 : rounding == 2 ? 1 : 0, 0);
  return static_cast<__int64>(t);
}

void ClT020Siwake::Merge(const StT020SIWAKEINFO* rows, long count, Lines* out) const {
  // The first row of each normalised key takes the others' amounts.
  using Key = std::tuple<double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::string>;
  std::map<Key, size_t> first;
  out->first.clear();
  out->sum.clear();
  out->at.clear();
  out->count = count;
  for (long i = 0; i < count; ++i) {
    Norm n;
    if (!Normalise(rows[i], &n) || n.amount == 0) continue;
    const StT020SIWAKEINFO& r = rows[i];
    Key key{+r.Date, +r.Bumon, +r.ShainType, n.kari, n.kariHojo, n.kashi, n.kashiHojo,
            std::string(r.Tekiyo, strnlen(r.Tekiyo, sizeof r.Tekiyo))};
    auto [it, added] = first.try_emplace(std::move(key), out->first.size());  // no node made for a key seen
    if (added) {
      out->first.push_back(r);
      out->sum.push_back(0);
      out->at.push_back(i);
    }
    out->sum[it->second] += n.amount;
  }
}

long ClT020Siwake::Verify(StT020SIWAKEINFO* rows, long n) const {
  const long eigyo = m_proc->Eigyo(), gyoushu = m_proc->Gyoushu();
  for (long r = 0; r < n; ++r) {
    StT020SIWAKEINFO& row = rows[r];
    if (row.Amount.int64 == 0 || IsExcluded(eigyo, gyoushu, row.ShainType) || !row.KariCode || !row.KashiCode)
      continue;
    bool kari, kashi;
    Lookup(row, &kari, &kashi);
    if (!kari) row.KariCode = 0;
    if (!kashi) row.KashiCode = 0;
  }
  // Rows of excluded classes are not written at all.
  long kept = 0;
  for (long r = 0; r < n; ++r)
    if (!IsExcluded(eigyo, gyoushu, rows[r].ShainType)) rows[kept++] = rows[r];
  return kept;
}

void ClT020Siwake::Keep(StT020SIWAKEINFO* rows, long n, Lines* l) const {
  l->read = n;
  LeftOutOf(rows, n, &l->left);
  Merge(rows, Verify(rows, n), l);
}

int ClT020Siwake::LinesOf(size_t i, Lines* read, const Lines** out) {
  if (m_checked) {
    *out = &m_lines[i];
    return 0;
  }
  StT020SIWAKEINFO* rows = nullptr;
  const int n = ReadRows(m_pays[i], &rows);
  std::unique_ptr<StT020SIWAKEINFO[]> own(rows);
  if (n < 0) return n;
  Keep(rows, n, read);
  *out = read;
  return 0;
}

int ClT020Siwake::WriteLines(T020LineRecord& rec, int kind, const Lines& l, long* voucher, long* lines,
                             long* progress, long total) {
  const StT0200001& s = m_proc->m_rec;
  const int layout = rec.layout();
  const bool tt025 = layout == kTT025;
  const long eigyo = m_proc->Eigyo(), gyoushu = m_proc->Gyoushu();
  // Formats up to 25 know only 3 and 5 %; later ones take the chosen rate.
  const bool chosenRate = s.Format >= 26 || (m_proc->m_ledvioFormat && s.Format == m_proc->m_ledvioFormat);
  CConv conv;
  bool haveBreak = false;
  int32_t breakClass = 0;
  long lineNo = 1;
  const long base = *progress;
  for (size_t j = 0; j < l.first.size(); ++j) {
    if (total > 0) Progress(30 + 70 * (base + l.at[j]) / total);
    const StT020SIWAKEINFO& r = l.first[j];
    Norm n;
    Normalise(r, &n);
    const int64_t d = l.sum[j] / 10000;
    if (d == 0) continue;
    if (!tt025) {
      if (haveBreak && breakClass != r.ShainType) {
        ++*voucher;
        lineNo = 1;
      }
      haveBreak = true;
      breakClass = r.ShainType;
    }
    rec.Clear();
    char no[16];
    std::snprintf(no, sizeof no, "%ld", *voucher);
    const char* voucherNo = s.Numbering == 0 ? "*" : s.Numbering == 1 ? no : "0";
    wp::DateParts p{};
    wp::DateToParts(r.Date, &p);
    char day[16];
    std::snprintf(day, sizeof day, "%04d/%02d/%02d", p.year, p.month, p.day);
    int32_t zei[2], managed[2];
    GetKamokuZeiInfo(0, n.kari, &zei[0], &managed[0]);
    GetKamokuZeiInfo(1, n.kashi, &zei[1], &managed[1]);
    int32_t dept[2];
    for (int side = 0; side < 2; ++side)
      dept[side] = s.BumonMap == 0 && m_bumonCount > 1 && managed[side] && r.Bumon != 10000 ? r.Bumon : 0;
    char tekiyo[31];
    T020Copy(tekiyo, r.Tekiyo);
    if (s.TekiyoMode == 1) {
      int t = m_proc->GetTekiyo(r.ShainType, kind + 1, eigyo, gyoushu, r.KariCode, r.KariHojo, r.KashiCode,
                                r.KashiHojo, tekiyo);
      if (t < 0) return t;
    }
    if (tt025) {
      int handling;
      const bool flagged = (zei[0] && IsNoTaxKubun1(zei[0])) || (zei[1] && IsNoTaxKubun1(zei[1]));
      if ((zei[0] == 0 && zei[1] == 0) || flagged) handling = 3;
      else if (s.TaxMethod == 0) handling = 1;
      else if (s.TaxMethod == 1) handling = 0;
      else if (s.TaxMethod == 2) handling = 3;
      else handling = m_taxMethod == 0 ? 1 : m_taxMethod == 1 ? 0 : 3;
      const int rate = s.TaxRate == 0 ? 3 : 5;
      int64_t amount[2], tax[2];
      for (int side = 0; side < 2; ++side) {
        const int64_t t = zei[side] ? ContainedTax(d, rate, m_taxRound) : 0;
        amount[side] = handling == 1 ? d - t : d;
        tax[side] = handling == 3 ? 0 : t;
      }
      rec.Text(1, voucherNo);
      rec.Int(2, p.year);
      rec.Int(3, p.month);
      rec.Int(4, p.day);
      rec.Text(5, "0");
      rec.Int(6, handling);
      rec.Int(7, rate);
      rec.Int(8, n.kari);
      rec.Int(9, n.kariHojo);
      rec.Int(10, dept[0]);
      rec.Int(11, zei[0]);
      rec.Int(12, n.kashi);
      rec.Int(13, n.kashiHojo);
      rec.Int(14, dept[1]);
      rec.Int(15, zei[1]);
      rec.Amount(16, amount[0]);
      rec.Amount(17, tax[0]);
      rec.Amount(18, amount[1]);
      rec.Amount(19, tax[1]);
      rec.Text(20, "0");
      char t1[21] = {};
      conv.KanjiCopy(t1, tekiyo, 20);
      rec.Text(21, t1);
      rec.Text(22, tekiyo + std::strlen(t1));
    } else {
      const bool wide = layout == kTT028 || layout == kTT029;
      // Field numbers of the debit side's fields and the credit side's offset.
      const int extra = layout == kTT029 ? 1 : 0;
      int handling[2], rate[2];
      int64_t amount[2], tax[2];
      std::string rateText[2];
      for (int side = 0; side < 2; ++side) {
        const bool free = zei[side] == 0 || IsNoTaxKubun2(zei[side]);
        int h;
        if (free) h = 3;
        else if (s.TaxMethod == 0) h = 0;
        else if (s.TaxMethod == 1) h = 1;
        else if (s.TaxMethod == 2) h = 3;
        else h = m_taxMethod == 2 || m_taxMethod == 3 ? 3 : m_taxMethod;
        handling[side] = h;
        int pct;
        if (wide) {
          static const char* const kText[] = {"3%", "5%", "8%", "10%", "8%軽"};
          rateText[side] = free ? "0%" : s.TaxRate >= 0 && s.TaxRate <= 4 ? kText[s.TaxRate] : "";
          pct = T020RatePercent(s.TaxRate);
          rate[side] = 0;
        } else {
          pct = chosenRate ? T020RatePercent(s.TaxRate) : s.TaxRate == 0 ? 3 : 5;
          rate[side] = free ? 0 : pct;
        }
        const int64_t t = h == 3 ? 0 : ContainedTax(d, pct, m_taxRound);
        amount[side] = h == 3 ? d : d - t;
        tax[side] = t;
      }
      rec.Text(1, voucherNo);
      rec.Int(2, static_cast<int32_t>(lineNo));
      rec.Text(3, day);
      if (!wide) {
        // 4-12 debit, 13-21 credit: account, sub, department, class, business, handling, rate, amount, tax.
        for (int side = 0; side < 2; ++side) {
          const int b = side == 0 ? 4 : 13;
          rec.Int(b, side == 0 ? n.kari : n.kashi);
          rec.Int(b + 1, side == 0 ? n.kariHojo : n.kashiHojo);
          rec.Int(b + 2, dept[side]);
          rec.Int(b + 3, zei[side]);
          rec.Text(b + 4, "0");
          rec.Int(b + 5, handling[side]);
          rec.Int(b + 6, rate[side]);
          rec.Amount(b + 7, amount[side]);
          rec.Amount(b + 8, tax[side]);
        }
        rec.Text(22, tekiyo);
        if (layout == kTT027) rec.Text(23, "");
      } else {
        // Debit from 4, credit from 16 (TT029: 17), names empty.
        for (int side = 0; side < 2; ++side) {
          const int b = side == 0 ? 4 : 16 + extra;
          rec.Int(b, side == 0 ? n.kari : n.kashi);
          rec.Int(b + 2, side == 0 ? n.kariHojo : n.kashiHojo);
          rec.Int(b + 4, dept[side]);
          rec.Int(b + 6, zei[side]);
          rec.Text(b + 7, "0");
          rec.Int(b + 8, handling[side]);
          rec.Text(b + 9 + extra, rateText[side].c_str());
          rec.Amount(b + 10 + extra, amount[side]);
          rec.Amount(b + 11 + extra, tax[side]);
        }
        const int t = 28 + 2 * extra;
        rec.Text(t, tekiyo);
        rec.Text(t + 3, s.Husen1 ? "1" : "0");
        rec.Text(t + 4, s.Husen2 ? "1" : "0");
        rec.Text(t + 5, "0");
      }
    }
    if (long w = rec.accessor().Write(); w < 0) return static_cast<int>(w);
    ++*lines;
    ++lineNo;
    if (tt025) ++*voucher;
  }
  *progress = base + l.count;
  if (!tt025) ++*voucher;
  return 0;
}

int ClT020Siwake::WriteSiwakeFile(long total) {
  StT0200001& s = m_proc->m_rec;
  const int ledvio = m_proc->m_ledvioFormat && s.Format == m_proc->m_ledvioFormat ? m_proc->GetLedvioVersion() : 0;
  const int layout = T020ChooseLayout(s.Format, m_direct, m_proc->m_ledvioFormat, ledvio);
  if (layout == kT020NoLayout) return -10007;
  ClTextFile file;
  if (file.Open(s.OutFile, ClTextFile::modeNew) != 0) return -10500;
  if (T020HasHeader(s.Format, m_proc->m_ledvioFormat)) {
    StTAFormat f{};
    std::snprintf(f.name, sizeof f.name, "%s", "汎用文字列");
    f.length = 255;
    f.size = 256;
    f.selected = 1;
    char line[256] = {};
    ClTextAccessor head("TT026OB", &f, 1, line, sizeof line);
    head.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteNone);
    file.Attach(&head);
    char ver[64] = {};
    ClEnvMgr::Instance()->GetVersion(ver);
    SYSTEMTIME st{};
    GetLocalTime(&st);
    long date = st.wYear * 10000L + st.wMonth * 100L + st.wDay;
    long time = st.wHour * 10000L + st.wMinute * 100L + st.wSecond;
    if (m_stampDate) date = m_stampDate, time = m_stampTime;
    for (const std::string& l : T020HeaderLines(layout, ver, date, time, s.Husen1, s.Husen2)) {
      T020Copy(line, l.c_str());
      if (head.Write() != 0) {
        file.Abort();
        return -10500;
      }
    }
  }
  T020LineRecord rec(layout);
  file.Attach(&rec.accessor());
  long voucher = s.StartNo, lines = 0, progress = 1;
  for (size_t i = 0; i < m_pays.size(); ++i) {
    if (!m_ticked[i]) continue;
    Lines read;
    const Lines* l = nullptr;
    if (int r = LinesOf(i, &read, &l); r < 0) {
      file.Abort();
      return r;
    }
    progress += l->read - l->count;
    const int w = WriteLines(rec, m_pays[i].Kind, *l, &voucher, &lines, &progress, total);
    if (w < 0) {
      file.Abort();
      return w;
    }
  }
  s.StartNo = s.Numbering == 1 ? static_cast<int32_t>(voucher) : 1;
  if (m_beforeCommit)
    if (const long r = m_beforeCommit(); r < 0) {
      file.Abort();
      return static_cast<int>(r);
    }
  if (file.Close() != 0) return -10500;
  return static_cast<int>(lines);
}
