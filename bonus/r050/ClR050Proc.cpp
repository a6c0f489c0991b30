// The cash denomination table's processor (see ClR050Proc.h).
#include "ClR050Proc.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClTextFile.h"
#include "common/BonusFndD.h"
#include "common/BonusFormData.h"
#include "print/PrnMgr.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

namespace {

constexpr const char* kR050Sub = "＜小計＞";

CY R050Cy(__int64 whole) {
  CY c;
  c.int64 = whole * 10000;
  return c;
}

// Count × face value.
CY R050Amount(CY count, long face) { return (_CDecimal(count) * static_cast<LONG>(face)).GetCY(); }

std::string R050Money(CConv& conv, CY v, short digits) {
  char t[64] = {};
  conv.ConvCYtoStr(t, v, digits, 0);
  return t;
}

std::string R050People(CConv& conv, long n, const char* format) {
  char grouped[32], t[64];
  conv.CommaStr(grouped, static_cast<LONG>(n));
  std::snprintf(t, sizeof t, format, grouped);
  return t;
}

}  // namespace

void R050Break(CY amount, const int32_t* kinds, CY* counts) {
  _CDecimal rest(amount);
  for (int d = 0; d < kR050Kinds; ++d) {
    counts[d] = CY{};
    if (!kinds[d]) continue;
    _CDecimal q = rest;
    q /= static_cast<LONG>(kR050Face[d]);
    const __int64 n = static_cast<__int64>(q);  // truncated toward zero, with the sign
    counts[d] = R050Cy(n);
    rest -= _CDecimal(n * kR050Face[d]);
  }
  // What is left after the last denomination in use (a fraction of a yen) is dropped.
}

ClR050Proc::ClR050Proc() = default;

ClR050Proc::~ClR050Proc() { FreeBumonData(); }

long ClR050Proc::ResetAccess() {
  m_access.reset(new (std::nothrow) ClR050Access);
  return m_access ? 0 : -10000;
}

void ClR050Proc::SetDenominations(const int32_t* kinds) {
  if (kinds) std::memcpy(m_kinds, kinds, sizeof m_kinds);
}

void ClR050Proc::FreeBumonData() {
  m_bumon.clear();
  m_subtotalStore.clear();
  m_subtotals = 0;
  m_list.clear();
  m_listBuilt = false;
}

long ClR050Proc::LoadData(StR050COND cond, long, long* rows) {
  if (!m_access) return -10007;
  if (long r = m_access->GetCashData(cond, rows); r < 0) return r;
  FreeBumonData();
  return m_access->GetBumonData(cond, &m_bumon);
}

long ClR050Proc::FindBumon(long section) const {
  for (size_t i = 0; i < m_bumon.size(); ++i)
    if (m_bumon[i].BumonID == section) return static_cast<long>(i);
  return -1;
}

long ClR050Proc::CountRow(long k, StR050ROW* row) {
  if (!row || !m_access) return -10007;
  StR050CASH cash{};
  if (long r = m_access->GetCashRow(reinterpret_cast<char*>(&cash), k); r < 0) return r;
  std::memset(row, 0, sizeof *row);
  const long e = FindBumon(cash.BumonID);
  if (e >= 0) std::snprintf(row->BumonName, sizeof row->BumonName, "%s", m_bumon[static_cast<size_t>(e)].Name);
  row->BumonID = cash.BumonID;
  std::snprintf(row->Name, sizeof row->Name, "%.30s", cash.Name);
  std::snprintf(row->ShainCode, sizeof row->ShainCode, "%06d", cash.ShainID);
  row->GenkinKin.int64 = cash.GenkinKin.int64;  // packed both sides: by value
  CY counts[kR050Kinds];
  R050Break(cash.GenkinKin, m_kinds, counts);
  std::memcpy(row->Count, counts, sizeof row->Count);  // packed: copied in
  return 0;
}

long ClR050Proc::CountAll(long, StR050TOTAL* total, long, long rows) {
  if (!total) return -10007;
  *total = StR050TOTAL{};
  const bool recount = (!m_bumon.empty() && m_bumon[0].Subtotal) || m_subtotals > 0;
  if (recount)
    for (auto& s : m_subtotalStore) {
      s->Row.GenkinKin = CY{};
      std::memset(s->Row.Count, 0, sizeof s->Row.Count);
    }
  for (long k = 0; k < rows; ++k) {
    StR050ROW row{};
    if (long r = CountRow(k, &row); r < 0) return r;
    long e = FindBumon(row.BumonID);
    if (e < 0) {
      // A section without an entry gets one, so that the total is always
      // the sum of the listed rows.
      StR050BUMON ghost;
      ghost.BumonID = row.BumonID;
      m_bumon.push_back(ghost);
      e = static_cast<long>(m_bumon.size()) - 1;
    }
    StR050BUMON& b = m_bumon[static_cast<size_t>(e)];
    if (!b.Subtotal) {
      auto s = std::unique_ptr<StR050SUBTOTAL>(new (std::nothrow) StR050SUBTOTAL);
      if (!s) return -10000;
      std::snprintf(s->Row.ShainCode, sizeof s->Row.ShainCode, "%s", kR050Sub);
      s->Row.BumonID = row.BumonID;
      std::snprintf(s->Row.BumonName, sizeof s->Row.BumonName, "%s", row.BumonName);
      b.Subtotal = s.get();
      m_subtotalStore.push_back(std::move(s));
      ++m_subtotals;
    }
    StR050SUBTOTAL& s = *b.Subtotal;
    s.Row.GenkinKin.int64 += row.GenkinKin.int64;
    total->Kin.int64 += row.GenkinKin.int64;
    for (int d = 0; d < kR050Kinds; ++d) {
      s.Row.Count[d].int64 += row.Count[d].int64;
      total->Count[d].int64 += row.Count[d].int64;
    }
    if (!recount) {
      s.Rows.push_back(static_cast<int32_t>(k));
      ++s.Count;
    }
  }
  if (!m_listBuilt) {
    m_list.clear();
    m_list.reserve(static_cast<size_t>(rows) + m_bumon.size() + 1);
    for (size_t i = 0; i < m_bumon.size(); ++i) {
      StR050SUBTOTAL* s = m_bumon[i].Subtotal;
      if (!s) continue;
      m_list.insert(m_list.end(), s->Rows.begin(), s->Rows.end());
      std::snprintf(s->Row.Name, sizeof s->Row.Name, "%s", R050People(m_conv, s->Count, "%s名").c_str());
      m_list.push_back(-static_cast<int32_t>(i + 1));
    }
    m_list.push_back(0);  // the company total's place
    m_listBuilt = true;
  }
  return 0;
}

long ClR050Proc::GetRow(StR050ROW* row, long pos, long order, int* subtotal) {
  if (!row) return -10007;
  if (subtotal) *subtotal = 0;
  if (order != 1) return CountRow(pos, row);
  if (pos < 0 || static_cast<size_t>(pos) + 1 >= m_list.size()) return -10007;
  const int32_t el = m_list[static_cast<size_t>(pos)];
  if (el >= 0) return CountRow(el, row);
  *row = m_bumon[static_cast<size_t>(-el - 1)].Subtotal->Row;
  if (subtotal) *subtotal = 1;
  return 0;
}

long ClR050Proc::GetBonusInfo(long yearCount, long* payDate, char* name, size_t nameSize) {
  return BonusRoundInfo(yearCount, payDate, name, nameSize);
}

// ---- pages ----------------------------------------------------------------------------------------

long ClR050Proc::Walk(long rows, std::vector<std::array<int32_t, 16>>* pages) {
  pages->assign(1, {});
  const long total = rows + m_subtotals;
  size_t page = 0;
  int k = 0;
  bool afterSub = false;
  long large = 0;
  for (long i = 0; i <= total; ++i) {
    if (k == kR050Lines) pages->push_back({}), ++page, k = 0;
    const int32_t el = i < total && static_cast<size_t>(i) < m_list.size() ? m_list[static_cast<size_t>(i)] : 0;
    if (i < total && el >= 0 && afterSub) {
      StR050CASH cash{};
      if (long r = m_access->GetCashRow(reinterpret_cast<char*>(&cash), el); r < 0) return r;
      const long e = FindBumon(cash.BumonID);
      const long code = e >= 0 ? m_bumon[static_cast<size_t>(e)].DaiCode : 0;
      if (code != large && k != 0) pages->push_back({}), ++page, k = 0;
    }
    afterSub = i < total && el < 0;
    if (afterSub) large = m_bumon[static_cast<size_t>(-el - 1)].DaiCode;
    (*pages)[page][static_cast<size_t>(k) + 1] = static_cast<int32_t>(i);
    ++(*pages)[page][0];
    ++k;
  }
  return 0;
}

long ClR050Proc::GetPageCount(long order, long rows, const StR050PRN& prn) {
  if (order != 1) return (rows + 1 + kR050Lines - 1) / kR050Lines;
  if (!prn.PageBreak) return (rows + m_subtotals + 1 + kR050Lines - 1) / kR050Lines;
  // Counted by the walk that lays the pages out, so the two always agree.
  std::vector<std::array<int32_t, 16>> pages;
  if (Walk(rows, &pages) < 0) return 0;
  return static_cast<long>(pages.size());
}

long ClR050Proc::MakePageLayout(long rows) {
  std::vector<std::array<int32_t, 16>> pages;
  if (long r = Walk(rows, &pages); r < 0) return r;
  m_layout.swap(pages);
  return 0;
}

long ClR050Proc::MakeFormFields(long page, const StR050PAGEINFO& in, R050Fields* out) {
  if (!out || !in.Kinds || !in.Total || !in.Prn) return -10007;
  out->clear();
  char t[128];
  auto put = [&](const char* name, const std::string& value) { out->emplace_back(name, value); };
  auto putf = [&](const char* format, int line, int col, const std::string& value) {
    char name[16];
    std::snprintf(name, sizeof name, format, line, col);
    out->emplace_back(name, value);
  };
  char company[96] = {};
  if (long r = ClGyomuMgr::Instance()->GetCompName(company); r < 0) return r;
  put("Title", "");
  put("CompanyName", company);
  put("Conditions", in.Order == 1 ? "表示順：部門順" : "表示順：社員コード順");
  std::snprintf(t, sizeof t, "（%s）", in.BonusName ? in.BonusName : "");
  put("SumYM", t);
  std::snprintf(t, sizeof t, "支給グループ名：%s", in.GroupCaption ? in.GroupCaption : "");
  put("Conditions2", t);
  put("Page", "");
  std::snprintf(t, sizeof t, "%ld", in.Era);
  put("Date", t);
  if (in.Prn->PrintDate) {
    char date[64] = {};
    CConvYmd ymd;
    if (in.Era) ymd.ConvSeireki(date, in.Prn->PrintYMD, 3);
    else ymd.ConvWareki(date, in.Prn->PrintYMD, 8);
    std::snprintf(t, sizeof t, "支給日：%s", date);
    put("ProvisionDay", t);
  }
  if (in.Order == 1) put("BumonName", "所属");
  int c = 0;
  for (int d = 0; d < kR050Kinds; ++d) {
    if (!in.Kinds[d]) continue;
    putf("T%02d%02d", 1, c + 1, kR050KindNames[d]);
    putf("T%02d%02d", 1, c + 11, "金額");
    ++c;
  }
  auto counts = [&](int line, const CY* count) {
    int col = 0;
    for (int d = 0; d < kR050Kinds; ++d) {
      if (!in.Kinds[d]) continue;
      CY n;  // the counts sit in packed rows: copied out
      std::memcpy(&n, count + d, sizeof n);
      putf("D%02d%02d", line, col + 5, R050Money(m_conv, n, 9));
      putf("D%02d%02d", line, col + 15, R050Money(m_conv, R050Amount(n, kR050Face[d]), 9));
      ++col;
    }
  };
  const long last = in.Order == 1 ? in.Rows + m_subtotals : in.Rows;  // the total's position
  const bool layout = in.Order == 1 && in.Prn->PageBreak;
  long lines = kR050Lines;
  const std::array<int32_t, 16>* laid = nullptr;
  if (layout) {
    if (page < 1 || static_cast<size_t>(page) > m_layout.size()) return 0;
    laid = &m_layout[static_cast<size_t>(page) - 1];
    lines = (*laid)[0];
  }
  long section = -1;
  bool any = false;
  for (long u = 0; u < lines; ++u) {
    const long pos = laid ? (*laid)[static_cast<size_t>(u) + 1] : (page - 1) * kR050Lines + u;
    if (pos > last) break;
    if (pos == last) {
      putf("D%02d%02d", kR050Lines, 2, "＜合計＞");
      putf("D%02d%02d", kR050Lines, 3, R050People(m_conv, in.Rows, "%28s名"));
      putf("D%02d%02d", kR050Lines, 4, R050Money(m_conv, in.Total->Kin, 11));
      counts(kR050Lines, in.Total->Count);
      break;
    }
    StR050ROW row{};
    int sub = 0;
    if (long r = GetRow(&row, pos, in.Order, &sub); r < 0) return r;
    const int line = static_cast<int>(u) + 1;
    if (in.Order == 1 && (!any || row.BumonID != section)) putf("D%02d%02d", line, 1, row.BumonName);
    section = row.BumonID, any = true;
    putf("D%02d%02d", line, 2, row.ShainCode);
    std::snprintf(t, sizeof t, sub ? "%30s" : "%s", row.Name);
    putf("D%02d%02d", line, 3, t);
    putf("D%02d%02d", line, 4, R050Money(m_conv, row.GenkinKin, 11));
    counts(line, row.Count);
  }
  return 0;
}

void ClR050Proc::SetFormData(long page, const StR050PAGEINFO& info) {
  R050Fields fields;
  if (long r = MakeFormFields(page, info, &fields); r < 0) {
    ClPrnMgr::Instance()->SetErrCode(r == -10007 ? -10450 : r);
    return;
  }
  bonusprint::HandFormData(fields, 389);
}

// ---- text export ----------------------------------------------------------------------------------

namespace r050text {
namespace {

StTAFormat R050Col(const char* name, int32_t length, size_t offset, int32_t size, int32_t kind) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = length, f.offset = static_cast<int32_t>(offset), f.size = size, f.kind = kind, f.selected = 1;
  return f;
}

const char* const kR050ColNames[14] = {"所属",   "社員コード", "氏名",  "支払金額", "10000円", "5000円", "2000円",
                                       "1000円", "500円",      "100円", "50円",     "10円",    "5円",    "1円"};

}  // namespace

bool Make(Layouts* l) {
  const StTAFormat head[] = {R050Col("賞与名称", 50, offsetof(HeadRecord, bonusName), 51, 0),
                             R050Col("支給グループ", 48, offsetof(HeadRecord, group), 49, 0),
                             R050Col("表示順", 21, offsetof(HeadRecord, order), 22, 0),
                             R050Col("支給日", 27, offsetof(HeadRecord, payDate), 28, 0)};
  StTAFormat title[14], body[14];
  const int32_t len[3] = {30, 10, 30};
  size_t tAt = 0, bAt = 0;
  for (int i = 0; i < 14; ++i) {
    const int32_t length = i < 3 ? len[i] : 11;
    title[i] = R050Col(kR050ColNames[i], length, tAt, length + 1, 0);
    body[i] = i < 3 ? title[i] : R050Col(kR050ColNames[i], length, bAt, 8, 1);
    tAt += static_cast<size_t>(length) + 1;
    bAt += i < 3 ? static_cast<size_t>(length) + 1 : 8;
  }
  l->headAcr.reset(new (std::nothrow) ClTextAccessor("TR050OH", head, 4, &l->head, sizeof l->head));
  l->titleAcr.reset(new (std::nothrow) ClTextAccessor("TR051OH", title, 14, &l->title, sizeof l->title));
  l->bodyAcr.reset(new (std::nothrow) ClTextAccessor("TR050OB", body, 14, &l->body, sizeof l->body));
  return l->headAcr && l->titleAcr && l->bodyAcr;
}

long DropColumns(Layouts* l, const int32_t* kinds, long order) {
  long active = 14, dropped = 0;
  auto drop = [&](const char* name) {
    for (ClTextAccessor* a : {l->titleAcr.get(), l->bodyAcr.get()}) {
      const StTAFormat* f = a->GetFormat();
      for (long i = 0; i < active; ++i)
        if (!std::strcmp(f[i].name, name)) {
          a->RotateFormat(i, active - 1, 1);
          break;
        }
    }
    --active, ++dropped;
  };
  for (int d = 0; d < kR050Kinds; ++d)
    if (!kinds[d]) drop(kR050ColNames[4 + d]);
  if (order != 1) drop(kR050ColNames[0]);
  l->titleAcr->SetFormatCount(active);
  l->bodyAcr->SetFormatCount(active);
  return dropped;
}

}  // namespace r050text

long ClR050Proc::WriteText(ClTextAccessor* header, ClTextAccessor* titles, ClTextAccessor* body, long kind,
                           const char* path, const StR050PAGEINFO& in) {
  if (!header || !titles || !body || !in.Total) return -10007;
  auto* h = reinterpret_cast<r050text::HeadRecord*>(header->GetRecord());
  auto* t = reinterpret_cast<r050text::TitleRecord*>(titles->GetRecord());
  auto* b = reinterpret_cast<r050text::BodyRecord*>(body->GetRecord());
  std::memset(h, 0, sizeof *h), std::memset(t, 0, sizeof *t), std::memset(b, 0, sizeof *b);
  ClTextFile* file = nullptr;
  ClTextClipboard* clip = nullptr;
  ClTextTarget* out = nullptr;
  if (kind == 0) out = file = new (std::nothrow) ClTextFile;
  else out = clip = new (std::nothrow) ClTextClipboard;
  if (!out) return -10000;
  struct Done {
    ClTextTarget* t;
    ~Done() { delete t; }  // an unclosed target is aborted
  } done{out};
  if (out->Attach(header) || out->Attach(titles) || out->Attach(body)) return -10500;
  if ((file ? file->Open(path ? path : "", ClTextFile::modeNew) : clip->Open(ClTextClipboard::modeWrite)) != 0)
    return -10500;

  std::snprintf(h->bonusName, sizeof h->bonusName, "賞与名称：%s", in.BonusName ? in.BonusName : "");
  std::snprintf(h->group, sizeof h->group, "支給グループ：%s", in.GroupCaption ? in.GroupCaption : "");
  std::snprintf(h->order, sizeof h->order, "%s", in.Order == 1 ? "表示順：部門順" : "表示順：社員コード順");
  char date[64] = {};
  CConvYmd ymd;
  if (in.Era == 0) ymd.ConvWareki(date, in.PayDate, 3);
  else ymd.ConvSeireki(date, in.PayDate, 3);
  std::snprintf(h->payDate, sizeof h->payDate, "支給日：%.19s", date);
  if (header->Write()) return -10500;

  const char* const titleTexts[14] = {"所属", "社員コード", "氏名", "支払金額", kR050KindNames[0], kR050KindNames[1],
                                      kR050KindNames[2], kR050KindNames[3], kR050KindNames[4], kR050KindNames[5],
                                      kR050KindNames[6], kR050KindNames[7], kR050KindNames[8], kR050KindNames[9]};
  std::snprintf(t->bumon, sizeof t->bumon, "%s", titleTexts[0]);
  std::snprintf(t->code, sizeof t->code, "%s", titleTexts[1]);
  std::snprintf(t->name, sizeof t->name, "%s", titleTexts[2]);
  for (int i = 0; i < 11; ++i) std::snprintf(t->col[i], sizeof t->col[i], "%s", titleTexts[3 + i]);
  if (titles->Write()) return -10500;

  const long lines = in.Order == 1 ? in.Rows + m_subtotals : in.Rows;
  long section = -1;
  for (long i = 0; i < lines; ++i) {
    StR050ROW row{};
    int sub = 0;
    if (long r = GetRow(&row, i, in.Order, &sub); r < 0) return r;
    std::memset(b, 0, sizeof *b);
    if (i == 0 || row.BumonID != section) std::snprintf(b->bumon, sizeof b->bumon, "%s", row.BumonName);
    section = row.BumonID;
    std::snprintf(b->code, sizeof b->code, "%s", row.ShainCode);
    const char* name = row.Name;
    while (sub && *name == ' ') ++name;
    std::snprintf(b->name, sizeof b->name, "%s", name);
    b->kin.int64 = row.GenkinKin.int64;
    std::memcpy(b->count, row.Count, sizeof b->count);
    if (body->Write()) return -10500;
  }
  std::memset(b, 0, sizeof *b);
  std::snprintf(in.Order == 1 ? b->bumon : b->code, in.Order == 1 ? sizeof b->bumon : sizeof b->code, "%s",
                "＜合計＞");
  std::snprintf(b->name, sizeof b->name, "%s", R050People(m_conv, in.Rows, "%s名").c_str());
  b->kin = in.Total->Kin;
  std::memcpy(b->count, in.Total->Count, sizeof b->count);
  if (body->Write()) return -10500;
  if (out->Close()) return -10500;
  return 0;
}
