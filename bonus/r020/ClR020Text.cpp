// The ledger's text export (see ClR020Text.h and ClR020Proc::WriteTextData).
#include "ClR020Text.h"

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR020Proc.h"
#include "ClTextFile.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace r020text {
namespace {

// The sixteen totals after the deductions, and the three year-to-date ones.
const char* const kTotals[] = {"控除合計",   "前回端数",   "今回端数",   "年末調整額", "差引支給額", "実支給額",
                               "銀行振込１", "銀行振込２", "銀行振込３", "現金支給額", "現物支給額", "扶養等の数",
                               "課税対象額", "労保対象額", "課税支給累計", "社保控除累計", "所得税累計"};

StTAFormat R020TextColumn(const char* name, int32_t length, size_t offset) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = length, f.offset = static_cast<int32_t>(offset), f.size = length + 1, f.kind = 0, f.selected = 1;
  return f;
}

StTAFormat Money(const char* name, size_t offset) {
  StTAFormat f{};
  std::snprintf(f.name, sizeof f.name, "%s", name);
  f.length = 14, f.offset = static_cast<int32_t>(offset), f.size = 8, f.kind = 1, f.selected = 1;
  return f;
}

}  // namespace

bool ExportsDeduction(const char* code, const StCOMPINFO& comp) {
  if (!std::strcmp(code, "230011") || !std::strcmp(code, "230012")) return comp.SpecType != 0;
  if (!std::strcmp(code, "230013")) return comp.SpecType != 0 && comp.BonusAdjustRateShain != 0;
  return true;
}

long Build(Records* r, const StR020ITEMCELL* kintai, long nKintai, const StR020ITEMCELL* shikyu, long nShikyu,
           const StR020ITEMCELL* koujyo, long nKoujyo, const StCOMPINFO& comp, bool older) {
  std::vector<const char*> names;
  for (long i = 0; i < nKintai; ++i) names.push_back(kintai[i].Name);
  for (long i = 0; i < nShikyu; ++i) names.push_back(shikyu[i].Name);
  names.push_back("支給合計");
  for (long i = 0; i < nKoujyo; ++i)
    if (ExportsDeduction(koujyo[i].Code, comp)) names.push_back(koujyo[i].Name);
  const size_t totals = sizeof kTotals / sizeof kTotals[0] - (older ? 5 : 0);
  for (size_t i = 0; i < totals; ++i) names.push_back(kTotals[i]);
  const long values = static_cast<long>(names.size());
  const long messages = older ? 0 : 2;
  if (values > kMaxValues || 6 + values + messages > kMaxColumns) {
    ClMsgMgr::Instance()->SetDtlMsg(kTooMany);
    return -1;
  }
  r->values = values;
  std::vector<StTAFormat> head = {R020TextColumn("賞与年回", 26, offsetof(HeadRecord, round)),
                                  R020TextColumn("賞与名称", 50, offsetof(HeadRecord, name)),
                                  R020TextColumn("支給日", 24, offsetof(HeadRecord, payDate)),
                                  R020TextColumn("所属", 35, offsetof(HeadRecord, bumon))};
  const char* const fixed[] = {"社員コード", "氏名", "所属", "就業区分", "従業員区分", "賞与ロック"};
  const int32_t headingWidths[] = {11, 31, 31, 26, 26, 14};
  std::vector<StTAFormat> heading;
  for (int i = 0; i < 6; ++i) {
    heading.push_back(R020TextColumn(fixed[i], headingWidths[i], offsetof(HeadingRecord, fixed) + 32 * i));
    std::snprintf(r->heading.fixed[i], 32, "%s", fixed[i]);
  }
  for (long i = 0; i < values; ++i) {
    heading.push_back(R020TextColumn("", 14, offsetof(HeadingRecord, value) + 15 * i));
    std::snprintf(r->heading.value[i], 15, "%s", names[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < messages; ++i) {
    const char* m = i ? "個人ﾒｯｾｰｼﾞ2" : "個人ﾒｯｾｰｼﾞ1";
    heading.push_back(R020TextColumn(m, 41, offsetof(HeadingRecord, message) + 42 * i));
    std::snprintf(r->heading.message[i], 42, "%s", m);
  }
  std::vector<StTAFormat> data = {
      R020TextColumn("社員コード", 11, offsetof(DataRecord, code)), R020TextColumn("氏名", 31, offsetof(DataRecord, name)),
      R020TextColumn("所属", 31, offsetof(DataRecord, bumon)),      R020TextColumn("就業区分", 38, offsetof(DataRecord, status)),
      R020TextColumn("従業員区分", 26, offsetof(DataRecord, shainType)), R020TextColumn("賞与ロック", 14, offsetof(DataRecord, lock))};
  for (long i = 0; i < values; ++i)
    data.push_back(Money(names[static_cast<size_t>(i)], offsetof(DataRecord, value) + 8 * i));
  if (!older) {
    data.push_back(R020TextColumn("個人ﾒｯｾｰｼﾞ1", 41, offsetof(DataRecord, message)));
    data.push_back(R020TextColumn("個人ﾒｯｾｰｼﾞ2", 41, offsetof(DataRecord, message) + 42));
  }
  r->headAcr.reset(new ClTextAccessor("TR0230OH", head.data(), static_cast<long>(head.size()), &r->head, sizeof r->head));
  r->headingAcr.reset(new ClTextAccessor("TR021031OH", heading.data(), static_cast<long>(heading.size()), &r->heading,
                                         sizeof r->heading));
  r->dataAcr.reset(
      new ClTextAccessor("TR020030OB", data.data(), static_cast<long>(data.size()), &r->data, sizeof r->data));
  return 0;
}

}  // namespace r020text

const char* r020text::StatusText(int32_t code) {
  static const struct {
    int32_t code;
    const char* text;
  } kStatus[] = {{1, "在職"},
                 {2, "休職（支給あり）"},
                 {4, "休職（支給なし）"},
                 {8, "退職"},
                 {16, "退職（死亡）"},
                 {32, "育児休業（支給あり）"},
                 {34, "育児休業（支給なし）"},
                 {48, "産前産後休業（支給あり）"},
                 {50, "産前産後休業（支給なし）"},
                 {64, "退職（育児休業（支給あり））"},
                 {66, "退職（育児休業（支給なし））"},
                 {96, "退職（産前産後休業（支給あり））"},
                 {98, "退職（産前産後休業（支給なし））"},
                 {128, "退職（死亡‐育児休業（支給あり））"},
                 {130, "退職（死亡‐育児休業（支給なし））"},
                 {144, "退職（死亡‐産前産後休業（支給あり））"},
                 {146, "退職（死亡‐産前産後休業（支給なし））"}};
  for (const auto& s : kStatus)
    if (s.code == code) return s.text;
  return "";  // no status of its own: nothing rather than another's
}

namespace {

const char* ShainTypeText(int32_t type) {
  static const char* const kTypes[] = {"",
                                       "役員",
                                       "役員兼従業員（販管部門）",
                                       "役員兼従業員（製造部門）",
                                       "従業員（販管部門常用）",
                                       "従業員（販管部門臨時）",
                                       "従業員（製造部門常用）",
                                       "従業員（製造部門臨時）",
                                       "専従者給与対象者"};
  return type >= 0 && type <= 8 ? kTypes[type] : "";
}

}  // namespace

long ClR020Proc::WriteTextData(ClTextAccessor* head, ClTextAccessor* heading, ClTextAccessor* data, BOOL clipboard,
                               const char* path, long bumon, const StR020ITEMCELL* kintai, const StR020ITEMCELL* shikyu,
                               const StR020ITEMCELL* koujyo, long nKintai, long nShikyu, long nKoujyo) {
  if (!head || !heading || !data || (!clipboard && !path)) return -10007;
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
  // Header.
  auto* h = reinterpret_cast<r020text::HeadRecord*>(head->GetRecord());
  std::memset(h, 0, sizeof *h);
  const long ymd = wp::DateToYmd(m_dtShikyuYMD);
  CConvYmd ymdConv;
  if (m_lGengoHyoji) {
    std::snprintf(h->round, sizeof h->round, "賞与年回 %ld年%ld回", m_lYearCount / 100, m_lYearCount % 100);
  } else {
    CString era;
    ymdConv.ConvWareki(era, ymd, 3);
    const int cut = era.Find("年");
    std::snprintf(h->round, sizeof h->round, "賞与年回 %s年%ld回", (cut >= 0 ? era.Left(cut) : era).GetString(),
                  m_lYearCount % 100);
  }
  std::snprintf(h->name, sizeof h->name, "賞与名称 %s", m_szBonusName);
  CString date;
  if (m_lGengoHyoji) ymdConv.ConvSeireki(date, ymd, 3);
  else ymdConv.ConvWareki(date, ymd, 3);
  std::snprintf(h->payDate, sizeof h->payDate, "支給日 %s", date.GetString());
  char bumonName[41] = {};
  if (bumon) ClGyomuMgr::Instance()->GetBumonShortName(bumon, bumonName);
  std::snprintf(h->bumon, sizeof h->bumon, "所属 %s", bumon ? bumonName : "全社");
  if (head->Write()) return finish(-10500);
  if (heading->Write()) return finish(-10500);
  // One data record per employee with a stored header of the round.
  std::vector<StR020ITEMCELL> ck(static_cast<size_t>(GetKintaiSysCount() + GetKintaiRows())),
      cs(static_cast<size_t>(GetShikyuSysCount() + GetShikyuRows())),
      cd(static_cast<size_t>(GetKoujyoSysCount() + GetKoujyoRows()));
  (void)kintai, (void)shikyu, (void)koujyo;
  auto* d = reinterpret_cast<r020text::DataRecord*>(data->GetRecord());
  for (long i = 0; i < m_lStaffCount; ++i) {
    std::memset(d, 0, sizeof *d);
    long changed = 0;
    if (long r = SelectShain(i, &changed, 1)) return finish(r);
    if (!m_bBhedExists) continue;
    SetDispKenpo();
    long n = 0;
    SetKintaiCells(ck.data(), &n);
    SetShikyuCells(cs.data(), &n);
    SetKoujyoCells(cd.data(), &n);
    const StBHEDINFO b = GetBhed();
    const StSHEDINFO s = GetShed();
    std::snprintf(d->code, sizeof d->code, "%06ld", m_lShainID);
    std::snprintf(d->name, sizeof d->name, "%s", m_szShainName);
    char bn[41] = {};
    ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, bn);
    std::snprintf(d->bumon, sizeof d->bumon, "%s", bn);
    std::snprintf(d->status, sizeof d->status, "%s", r020text::StatusText(s.ShugyoType));
    std::snprintf(d->shainType, sizeof d->shainType, "%s", ShainTypeText(s.ShainType));
    std::snprintf(d->lock, sizeof d->lock, "%s", b.Lock ? "賞与ロックON" : "賞与ロックOFF");
    long v = 0, t = 0;
    auto put = [&](int64_t amount) {
      if (v < r020text::kMaxValues) d->value[v++].int64 = amount;
    };
    for (long k = 0; k < nKintai; ++k) {
      put(ck[static_cast<size_t>(k)].Amount.int64);
      if (ck[static_cast<size_t>(k)].TimeItem && t < 10) {
        const int64_t a = ck[static_cast<size_t>(k)].Amount.int64;
        std::snprintf(d->time[t++], 16, "%" PRId64 ":%02" PRId64, a / 10000, a / 100 % 100);
      }
    }
    for (long k = 0; k < nShikyu; ++k) put(cs[static_cast<size_t>(k)].Amount.int64);
    put(b.ShikyuKinTotal);
    for (long k = 0; k < nKoujyo; ++k)
      if (r020text::ExportsDeduction(cd[static_cast<size_t>(k)].Code, m_compInfo)) put(cd[static_cast<size_t>(k)].Amount.int64);
    const StPAYSUMPAY sum = GetSumAt(m_lYearCount);
    for (int64_t a : {b.KojoTotalKin, b.PrevHasuKin, b.CurrentHasuKin, b.NenchoGaku, b.KojogoShikyuKin, b.JitsuShikyuKin,
                      b.FurikomiKin1, b.FurikomiKin2, b.FurikomiKin3, b.PayGenkinKin, b.GenbutsuTotal,
                      int64_t{b.FuyoCount} * 10000, b.TaxTaishou, b.RoudouhokenTaishouTotal})
      put(a);
    put(sum.cyTaxation.int64);
    put(sum.cyShaho.int64);
    put(sum.cyIncomeTax.int64);
    std::snprintf(d->message[0], sizeof d->message[0], "%s", b.Message);
    std::snprintf(d->message[1], sizeof d->message[1], "%s", b.Message2);
    if (data->Write()) return finish(-10500);
  }
  return finish(0);
}
