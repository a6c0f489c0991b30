// The ledger's text export (see ClR020Text.h and ClR020Proc::WriteTextData).
#include "ClR020Text.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "ClGyomuMgr.h"
#include "ClR020Proc.h"
#include "ClTextFile.h"
#include "win/oledate.h"

namespace r020text {
namespace {

// The totals after the deductions; the older window writes the first
// twelve, the current one all seventeen.
const char* const kTotals[] = {"控除合計",   "前回端数",   "今回端数",   "年末調整額", "差引支給額", "実支給額",
                               "銀行振込１", "銀行振込２", "銀行振込３", "現金支給額", "現物支給額", "扶養等の数",
                               "課税対象額", "労保対象額", "課税支給累計", "社保控除累計", "所得税累計"};
constexpr int kOlderTotals = 12;

Column ItemColumn(int pane, const StR020ITEMCELL& c) {
  Column col;
  col.pane = pane;
  std::snprintf(col.code, sizeof col.code, "%s", c.Code);
  std::snprintf(col.name, sizeof col.name, "%s", c.Name);
  col.digits = pane == 1 ? 2 : 0;
  col.time = pane == 1 && c.TimeItem ? 1 : 0;
  return col;
}

Column TotalColumn(int total) {
  Column col;
  col.total = total;
  std::snprintf(col.name, sizeof col.name, "%s", kTotals[total]);
  return col;
}

}  // namespace

bool ExportsDeduction(const char* code, const StCOMPINFO& comp) {
  if (!std::strcmp(code, "230011") || !std::strcmp(code, "230012")) return comp.SpecType != 0;
  if (!std::strcmp(code, "230013")) return comp.SpecType != 0 && comp.BonusAdjustRateShain != 0;
  return true;
}

std::vector<Column> Columns(const StR020ITEMCELL* kintai, long nKintai, const StR020ITEMCELL* shikyu, long nShikyu,
                            const StR020ITEMCELL* koujyo, long nKoujyo, const StCOMPINFO& comp, bool older) {
  std::vector<Column> cols;
  for (long i = 0; kintai && i < nKintai; ++i) cols.push_back(ItemColumn(1, kintai[i]));
  for (long i = 0; shikyu && i < nShikyu; ++i) cols.push_back(ItemColumn(2, shikyu[i]));
  Column payTotal;
  std::snprintf(payTotal.name, sizeof payTotal.name, "支給合計");
  payTotal.total = -1;
  cols.push_back(payTotal);
  for (long i = 0; koujyo && i < nKoujyo; ++i)
    if (older || ExportsDeduction(koujyo[i].Code, comp)) cols.push_back(ItemColumn(3, koujyo[i]));
  const int totals = older ? kOlderTotals : static_cast<int>(sizeof kTotals / sizeof kTotals[0]);
  for (int t = 0; t < totals; ++t) cols.push_back(TotalColumn(t));
  return cols;
}

long MakeSet(bonustext::TextSet* set, const std::vector<Column>& columns, bool older) {
  const long n = bonustext::kFixed + static_cast<long>(columns.size()) + (older ? 0 : 2);
  if (long r = bonustext::MakeSet(set, n, !older)) return r;
  ClTextAccessor* line = set->lineAcr.get();
  for (long k = 0; k < bonustext::kFixed; ++k) line->SetFraction(k, 0);
  for (size_t i = 0; i < columns.size(); ++i) {
    const long k = bonustext::kFixed + static_cast<long>(i);
    line->SetName(k, columns[i].name);
    line->SetFraction(k, columns[i].digits);
  }
  return 0;
}

long UseTimeTexts(bonustext::TextSet* set, const std::vector<Column>& columns) {
  if (!set || !set->lineAcr) return -10007;
  long slot = 0;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].time)
      if (long r = bonustext::UseTimeSlot(set->lineAcr.get(), bonustext::kFixed + static_cast<long>(i), &slot)) return r;
  return 0;
}

}  // namespace r020text

namespace {

// An item's amount in the employee's pane, 0 when the employee has none.
int64_t R020TextItem(const std::vector<StR020ITEMCELL>& cells, long count, const char* code) {
  for (long i = 0; i < count; ++i)
    if (!std::strcmp(cells[static_cast<size_t>(i)].Code, code)) return cells[static_cast<size_t>(i)].Amount.int64;
  return 0;
}

}  // namespace

long ClR020Proc::WriteTextData(ClTextAccessor* head, ClTextAccessor* heading, ClTextAccessor* data, BOOL clipboard,
                               const char* path, long bumon, const std::vector<r020text::Column>& columns) {
  if (!head || !heading || !data || (!clipboard && !path)) return -10007;
  const long fields = data->GetFormatCount();
  if (heading->GetFormatCount() != fields || fields < bonustext::kFixed + static_cast<long>(columns.size()))
    return -10007;
  const bool messages = fields >= bonustext::kFixed + static_cast<long>(columns.size()) + 2;
  m_bTextOut = 1;
  std::unique_ptr<ClTextTarget> out;
  auto finish = [&](long r) {
    if (out) {
      if (r == 0) {
        if (long c = out->Close(); c) r = c;
      } else {
        out->Abort();
      }
    }
    m_bTextOut = 0;
    SetDispKenpo();
    return r;
  };
  if (clipboard) {
    auto* c = new (std::nothrow) ClTextClipboard;
    out.reset(c);
    if (!c) return finish(-10000);
    for (ClTextAccessor* a : {head, heading, data})
      if (c->Attach(a)) return finish(-10500);
    if (c->Open(ClTextClipboard::modeWrite)) return finish(-10500);
  } else {
    auto* f = new (std::nothrow) ClTextFile;
    out.reset(f);
    if (!f) return finish(-10000);
    for (ClTextAccessor* a : {head, heading, data})
      if (f->Attach(a)) return finish(-10500);
    if (f->Open(path, ClTextFile::modeNew)) return finish(-10500);
  }
  for (ClTextAccessor* a : {head, heading, data}) bonustext::Clear(a);
  bonustext::PutHead(head, m_lYearCount, m_lGengoHyoji != 0, wp::DateToYmd(m_dtShikyuYMD), m_szBonusName, bumon);
  if (head->Write()) return finish(-10500);
  // The titles are the names the window gave the employee-line columns.
  for (long k = 0; k < fields; ++k) bonustext::Put(heading, k, data->GetFormat()[k].name);
  if (heading->Write()) return finish(-10500);
  // One line per employee with a stored header of the round.
  std::vector<StR020ITEMCELL> ck(static_cast<size_t>(GetKintaiSysCount() + GetKintaiRows())),
      cs(static_cast<size_t>(GetShikyuSysCount() + GetShikyuRows())),
      cd(static_cast<size_t>(GetKoujyoSysCount() + GetKoujyoRows()));
  for (long i = 0; i < m_lStaffCount; ++i) {
    bonustext::Clear(data);
    long changed = 0;
    if (long r = SelectShain(i, &changed, 1)) return finish(r);
    if (!m_bBhedExists) continue;
    SetDispKenpo();
    long nk = 0, ns = 0, nd = 0;
    SetKintaiCells(ck.data(), &nk);
    SetShikyuCells(cs.data(), &ns);
    SetKoujyoCells(cd.data(), &nd);
    const StBHEDINFO b = GetBhed();
    const StSHEDINFO s = GetShed();
    char text[64];
    std::snprintf(text, sizeof text, "%06ld", m_lShainID);
    bonustext::Put(data, 0, text);
    bonustext::Put(data, 1, m_szShainName);
    char bn[41] = {};
    ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, bn);
    bonustext::Put(data, 2, bn);
    bonustext::Put(data, 3, bonustext::ShugyoText(s.ShugyoType));
    bonustext::Put(data, 4, bonustext::ShainTypeText(s.ShainType));
    bonustext::Put(data, 5, bonustext::LockText(b.Lock));
    const StPAYSUMPAY sum = GetSumAt(m_lYearCount);
    const int64_t totals[] = {b.KojoTotalKin,   b.PrevHasuKin,     b.CurrentHasuKin,  b.NenchoGaku,
                              b.KojogoShikyuKin, b.JitsuShikyuKin, b.FurikomiKin1,   b.FurikomiKin2,
                              b.FurikomiKin3,   b.PayGenkinKin,    b.GenbutsuTotal,   int64_t{b.FuyoCount} * 10000,
                              b.TaxTaishou,     b.RoudouhokenTaishouTotal, sum.cyTaxation.int64, sum.cyShaho.int64,
                              sum.cyIncomeTax.int64};
    for (size_t c = 0; c < columns.size(); ++c) {
      const r020text::Column& col = columns[c];
      int64_t v = 0;
      if (col.pane == 1) v = R020TextItem(ck, nk, col.code);
      else if (col.pane == 2) v = R020TextItem(cs, ns, col.code);
      else if (col.pane == 3) v = R020TextItem(cd, nd, col.code);
      else if (col.total < 0) v = b.ShikyuKinTotal;
      else if (col.total < static_cast<int>(sizeof totals / sizeof totals[0])) v = totals[col.total];
      bonustext::PutValue(data, bonustext::kFixed + static_cast<long>(c), v, col.time != 0, col.digits);
    }
    if (messages) {
      bonustext::Put(data, fields - 2, b.Message);
      bonustext::Put(data, fields - 1, b.Message2);
    }
    if (data->Write()) return finish(-10500);
  }
  return finish(0);
}
