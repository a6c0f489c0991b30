// The layout steps of the band 9.00.00: the bonus tax rate scale, the new
// payslip print kinds and item codes, the year-end free texts re-wrapped
// to the new widths, the packed social-insurance entries and the pay-kind
// list. Rows are added only where missing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeRows.h"
#include "win/mbcs.h"
#include "win/unaligned.h"

long ClDataConvertProc::ConvLayoutV90000(int selector) {
  const bool layouts = selector >= 0 && selector <= 2, lists = selector == 0 || selector == 1 || selector == 3;
  if (long r = ConvBhedV90000(); r < 0) return r;
  if (layouts) {
    if (long r = ConvPrifV90000(); r < 0) return r;
    if (long r = ConvMlayV90000(); r < 0) return r;
  }
  if (long r = ConvNdatV90000(); r < 0) return r;
  if (long r = ConvNhkkV90000(); r < 0) return r;
  if (lists) {
    if (long r = AddSjimV90000(); r < 0) return r;
    if (long r = AddImdtV90000(); r < 0) return r;
  }
  return 0;
}

long ClDataConvertProc::ConvBhedV90000() { return convupg::Sql("update BHEDT set BHEDT_TaxRate = BHEDT_TaxRate * 10"); }

long ClDataConvertProc::ConvPrifV90000() {
  const struct {
    int32_t kind;
    long function, branch;
  } saved[] = {{1, 3020, 100}, {2, 4020, 1}, {3, 5030, 1}};
  for (const auto& s : saved) {
    long sheets = 2;
    StDLGIINFO dlg{};
    long count = 0;
    if (ClGyomuMgr::Instance()->GetDlgitInfo(s.function, s.branch, &dlg, &count) == 0 && count > 0) {
      dlg.SaveData[sizeof dlg.SaveData - 1] = '\0';
      sheets = std::strtol(dlg.SaveData, nullptr, 10);
    }
    if (long r = convupg::Sql("update PRIFT set PRIFT_YakuPrintYN = 1, PRIFT_TwoSheetPrintYN = " + std::to_string(sheets) +
                            ", PRIFT_CopyMarkPrintYN = 1 where PRIFT_Kbn = " + std::to_string(s.kind));
        r < 0)
      return r;
  }
  for (int32_t k = 1; k <= 3; ++k) {
    StPRIFINFO rec{};
    rec.Kbn = k + 3;
    const long there = ClTblAcr::Instance()->SearchPrifInfo(&rec);
    if (there < 0) return there;
    if (there > 0) continue;
    rec = StPRIFINFO{};
    rec.Kbn = k;
    const long found = ClTblAcr::Instance()->SearchPrifInfo(&rec);
    if (found < 0) return found;
    if (found == 0) rec = StPRIFINFO{};
    rec.Kbn = k + 3;
    rec.HasuPrintYN = rec.NenchougakuPrintYN = rec.HasuUchiwakePrintYN = rec.RuikeiPrintYN = 1;
    rec.KenpoUchiwakePrintYN = rec.YakuPrintYN = 1;
    rec.CopyMarkPrintYN = 0;
    if (k == 3)
      rec.KingakuPrintYN = rec.SikyugakuPrintYN = rec.FuutoShukeiPrintYN = rec.ZengetsuPrintYN = rec.TotalZeroPrintYN =
          1;
    if (long w = ClTblAcr::Instance()->InsertPrifInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

// The two deduction codes renamed, as whole codes: a text that only holds
// one inside it (191303) is another code and stays. The layouts of the
// new payslip stocks KF230-KF232 as a new company gets them (the items the
// company pays, for each pay group and for bonus), where the company has
// none of the stock.
long ClDataConvertProc::ConvMlayV90000() {
  for (const auto& [from, to] : {std::pair<const char*, const char*>{"91303", "91116"}, {"92303", "92116"}}) {
    std::string sql = "update MLAYT set ";
    for (int n = 1; n <= 30; ++n) {
      const std::string c = "MLAYT_Kojo" + std::to_string(n);
      sql += (n > 1 ? ", " : "") + c + " = CASE WHEN " + c + " = '" + from + "' THEN '" + to + "' ELSE " + c + " END";
    }
    if (long r = convupg::Sql(sql); r < 0) return r;
  }
  CoreRegisterProcedures();
  return convupg::Sql("exec kwen_sp_Core_DefaultSlipLayouts '', 'KF230,KF231,KF232'");
}

void ClDataConvertProc::SplitTextHead(char* dst, char* text, int n) {
  const size_t len = std::strlen(text), width = static_cast<size_t>(n);
  // The character that starts at or after byte n-1, walked from the start.
  size_t i = 0;
  while (i + 1 < width && i < len) i += static_cast<size_t>(std::max(1, wp::CharBytes(text + i)));
  size_t take = i + 1 == width && wp::CharBytes(text + i) == 2 ? width - 1 : width;
  if (take > len) take = len;
  std::memcpy(dst, text, take);
  dst[take] = '\0';
  std::memmove(text, text + take, len - take + 1);
}

long ClDataConvertProc::ConvNdatV90000() {
  if (long r = convupg::Sql("update NDATT set NDATT_Message2 = '', NDATT_Tekiyou5 = '', NDATT_NewSeihoKin = 0, "
                          "NDATT_NewKojinNenkinKin = 0, NDATT_KaigoIryoKin = 0, NDATT_NenchoShotokuTaxKin = 0, "
                          "NDATT_NenchoPayKind = ''");
      r < 0)
    return r;
  std::vector<int32_t> keys;
  if (long r = convupg::IntPairs("select NDATT_NenchoYY, NDATT_ShainID from NDATT where NDATT_NenchoYY >= 2012 order by "
                           "NDATT_ShainID, NDATT_NenchoYY",
                           &keys);
      r < 0)
    return r;
  for (size_t i = 0; i + 1 < keys.size(); i += 2) {
    StNDATINFO rec{};
    rec.NenchoYY = keys[i];
    rec.ShainID = keys[i + 1];
    if (long r = ClTblAcr::Instance()->SearchNdatInfo(&rec); r <= 0) {
      if (r < 0) return r;
      continue;
    }
    char* const cols[] = {rec.Tekiyou2, rec.Tekiyou3, rec.Tekiyou4};
    bool wide = false;
    for (char* c : cols) wide = wide || std::strlen(c) > 60;
    if (!wide) continue;
    std::string joined;
    for (char* c : cols) joined += c;
    std::vector<char> rest(joined.begin(), joined.end());
    rest.push_back('\0');
    struct {
      char* column;
      size_t size;
      int width;
    } const fill[] = {{rec.Tekiyou2, sizeof rec.Tekiyou2, 60},
                      {rec.Tekiyou3, sizeof rec.Tekiyou3, 60},
                      {rec.Tekiyou4, sizeof rec.Tekiyou4, 60},
                      {rec.Tekiyou5, sizeof rec.Tekiyou5, 40}};
    for (const auto& f : fill) {
      std::memset(f.column, 0, f.size);
      SplitTextHead(f.column, rest.data(), f.width);
    }
    if (long w = ClTblAcr::Instance()->UpdateNdatInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

namespace {

// The seven columns of social-insurance entry n (1 to 3) of a row; the
// numbers are fields of the packed record, read and written by bytes.
struct Layout9Entry {
  char* kind;
  size_t kindSize;
  char* company;
  size_t companySize;
  char* payer;
  size_t payerSize;
  int32_t* relationCode;
  char* relation;
  size_t relationSize;
  int64_t* amount;
  int32_t* kokuho;
  bool Filled() const {
    return kind[0] || company[0] || payer[0] || relation[0] || wp::LoadUnaligned(relationCode) ||
           wp::LoadUnaligned(amount) || wp::LoadUnaligned(kokuho);
  }
  void Clear() const {
    std::memset(kind, 0, kindSize), std::memset(company, 0, companySize), std::memset(payer, 0, payerSize);
    std::memset(relation, 0, relationSize);
    wp::StoreUnaligned(relationCode, 0), wp::StoreUnaligned(amount, 0), wp::StoreUnaligned(kokuho, 0);
  }
  void CopyFrom(const Layout9Entry& o) const {
    std::memcpy(kind, o.kind, kindSize), std::memcpy(company, o.company, companySize);
    std::memcpy(payer, o.payer, payerSize), std::memcpy(relation, o.relation, relationSize);
    wp::StoreUnaligned(relationCode, wp::LoadUnaligned(o.relationCode));
    wp::StoreUnaligned(amount, wp::LoadUnaligned(o.amount));
    wp::StoreUnaligned(kokuho, wp::LoadUnaligned(o.kokuho));
  }
};

#define LAYOUT9_ENTRY(r, n)                                                                                    \
  Layout9Entry {                                                                                               \
    r.IKind##n, sizeof r.IKind##n, r.ICompName##n, sizeof r.ICompName##n, r.IFutanName##n, sizeof r.IFutanName##n, \
        &r.IPRelationCode##n, r.IPRelationName##n, sizeof r.IPRelationName##n, &r.IPayKin##n, &r.IKokuhoFlag##n   \
  }

}  // namespace

long ClDataConvertProc::ConvNhkkV90000() {
  std::string clear = "update NHKKT set NHKKT_PPayYMD3 = NULL";
  for (const char* c : {"LCompName4", "LKind4", "LPeriod4", "LKeiyakuName4", "LUketoriName4", "LRelationName4",
                        "KCompName1", "KKind1", "KPeriod1", "KKeiyakuName1", "KUketoriName1", "KRelationName1",
                        "KCompName2", "KKind2", "KPeriod2", "KKeiyakuName2", "KUketoriName2", "KRelationName2",
                        "PCompName3", "PKind3", "PPeriod3", "PKeiyakuName3", "PUketoriName3", "PRelationName3"})
    clear += std::string(", NHKKT_") + c + " = ''";
  for (const char* c : {"LHokenKind1", "LHokenKind2", "LHokenKind3", "LRelationCode4", "LHokenKind4", "LPayKin4",
                        "LNewKojoKin", "LOldKojoKin", "KRelationCode1", "KHokenKind1", "KPayKin1", "KRelationCode2",
                        "KHokenKind2", "KPayKin2", "KKojoKin", "PHokenKind1", "PHokenKind2", "PRelationCode3",
                        "PHokenKind3", "PPayKin3", "PNewKojoKin", "POldKojoKin"})
    clear += std::string(", NHKKT_") + c + " = 0";
  if (long r = convupg::Sql(clear); r < 0) return r;
  std::vector<int32_t> keys;
  if (long r = convupg::IntPairs("select NHKKT_NenchoYY, NHKKT_ShainID from NHKKT where NHKKT_NenchoYY >= 2012 order by "
                           "NHKKT_ShainID, NHKKT_NenchoYY",
                           &keys);
      r < 0)
    return r;
  for (size_t i = 0; i + 1 < keys.size(); i += 2) {
    StNHKKINFO rec{};
    rec.NenchoYY = keys[i];
    rec.ShainID = keys[i + 1];
    if (long r = ClTblAcr::Instance()->SearchNhkkInfo(&rec); r <= 0) {
      if (r < 0) return r;
      continue;
    }
    const Layout9Entry e1 = LAYOUT9_ENTRY(rec, 1), e2 = LAYOUT9_ENTRY(rec, 2), e3 = LAYOUT9_ENTRY(rec, 3);
    const bool u1 = e1.Filled(), u2 = e2.Filled(), u3 = e3.Filled();
    if (!u1 && !u2 && !u3) continue;
    if (u2 && !u1) e1.CopyFrom(e2);
    if (u3) {
      if (!u1 && !u2) e1.CopyFrom(e3), e2.Clear();
      else if (u1 != u2) e2.CopyFrom(e3);
    } else if (u1 != u2) {
      e2.Clear();
    }
    e3.Clear();
    if (long w = ClTblAcr::Instance()->UpdateNhkkInfo(&rec, 0); w < 0) return w;
  }
  return 0;
}

#undef LAYOUT9_ENTRY

long ClDataConvertProc::AddSjimV90000() {
  const long r = convupg::AddCode(1022, "給与種別");
  return r < 0 ? r : 0;
}

long ClDataConvertProc::AddImdtV90000() {
  static const char* const names[] = {"給与・賞与", "役員報酬", "賃　　金", "俸　　給", "給　　与",
                                      "給　　料", "賞　　与", "歳　　費", "財形給付金", "財形基金給付金"};
  for (int32_t sub = 1; sub <= 10; ++sub)
    if (long r = convupg::AddListEntry(1022, sub, sub, names[sub - 1]); r < 0) return r;
  return 0;
}
