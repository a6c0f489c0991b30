// One pay statement per employee from the month's blocks: common fields,
// year-to-date figures, the health-insurance breakdown, attendance and
// payment slots, printed on KF210 or KF211.
#include "ClCmnPrintPayData.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClCmnSupply.h"
#include "ClGyomuMgr.h"
#include "PayItemMap.h"
#include "plib/cmncheck.h"
#include "win/globalmem.h"
#include "wlib/converttime.h"

namespace {

void CmnPrintPayDataPut(char* out, const CString& s) { std::snprintf(out, 64, "%s", static_cast<const char*>(s)); }

// The name of `code` in an item-name table, empty when absent.
CString NameOf(HGLOBAL* table, unsigned long count, const char* code) {
  if (!table || !*table) return "";
  const char* p = static_cast<const char*>(GlobalLock(*table));
  CString name;
  if (p) {
    for (unsigned long i = 0; i < count; ++i) {
      const char* e = p + i * ClCmnPrintSub::kNameEntry;
      if (strncmp(e, code, 41) == 0) {
        char buf[ClCmnPrintSub::kNameEntry - 41 + 1] = {};
        std::memcpy(buf, e + 41, ClCmnPrintSub::kNameEntry - 41);
        name = buf;
        break;
      }
    }
  }
  GlobalUnlock(*table);
  return name;
}

CString Hundredths(CConv& conv, long v, bool grouped) {
  CY cy;
  cy.int64 = static_cast<int64_t>(v) * 100;
  CString s;
  if (grouped) conv.CommaStr(s, cy, 2);
  else conv.NotCommaStr(s, cy, 2);
  return s;
}

// A stored time (minutes x 100, as the result tables keep it) as H:MM.
CString Minutes(long stored) {
  CY cy;
  cy.int64 = CConvertTime::ConvMinute2Hour(static_cast<LONG>(stored));
  CString s;
  CConvertTime::ConvertTime(s, cy, 9, false, 0);
  return s;
}

template <class T>
T At(const StPHEDINFO* h, size_t offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(h) + offset, sizeof v);
  return v;
}

// Zero-print rule: true when the item is left out entirely.
bool ZeroRule(bool zero, long mode, int keepTitle, CString& title, CString& value, bool& blank) {
  blank = zero && mode != 0;
  if (blank && (mode & 1) && keepTitle == 0) {
    title.Empty();
    value.Empty();
    return true;
  }
  return false;
}

}  // namespace

int ClCmnPaySub::GetPhedUpdateFlag(StPHEDINFO* head) {
  if (!head) return 0;
  const double d = head->CreateYMD;
  return d >= 0.5 / 86400.0 || d <= -0.5 / 86400.0 ? 1 : 0;
}

void ClCmnPrintSub::SearchPkinItem(HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head, StPKININFO* values,
                                   unsigned long valueCount, StPZANINFO* overtime, char* title, char* value,
                                   const char* code, long zeroMode, int keepTitle) {
  title[0] = value[0] = '\0';
  if (!code || !*code || !head) return;
  const bool updated = m_PaySub.GetPhedUpdateFlag(head) != 0;
  CString t = NameOf(names, nameCount, code), v;
  bool blank = false;
  auto finish = [&](bool zero, const CString& text) {
    if (ZeroRule(zero, zeroMode, keepTitle, t, v, blank)) return;
    v = blank || !updated ? CString() : text;
  };
  for (const dacr::HeaderItem& k : dacr::kPhedKintai)
    if (std::strcmp(code, k.code) == 0) {
      const long n = At<int32_t>(head, k.offset);
      finish(n == 0, k.time ? Minutes(n) : Hundredths(m_Conv, n, true));
      CmnPrintPayDataPut(title, t), CmnPrintPayDataPut(value, v);
      return;
    }
  struct Fixed {
    const char* code;
    const char* title;
  } const fixed[] = {{"99001", "扶養等の数"}, {"99002", "有休残日数"}, {"99003", "有休残時間"}, {"99004", "代替休暇対象"}};
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(code, fixed[i].code) != 0) continue;
    t = fixed[i].title;
    long n = 0;
    CString text;
    if (i == 0) {
      n = head->FuyoCount;
      m_Conv.CommaStr(text, static_cast<LONG>(n));
    } else if (i == 1) {
      n = head->YukyuZanCount;
      text = Hundredths(m_Conv, n, keepTitle == 1);
    } else if (i == 2) {
      n = head->YukyuZanTime;
      text = Minutes(n);
    } else if (overtime) {
      n = overtime->SubstitutionDay;
      text = Hundredths(m_Conv, n, true);
    }
    // Without an overtime block the substitute-leave value is not known.
    const bool known = i != 3 || overtime;
    finish(known && n == 0, text);
    CmnPrintPayDataPut(title, t), CmnPrintPayDataPut(value, v);
    return;
  }
  for (unsigned long i = 0; values && i < valueCount; ++i) {
    const StPKININFO& r = values[i];
    if (strncmp(r.KintaiId, code, sizeof r.KintaiId) != 0) continue;
    char name[sizeof r.ItemName + 1] = {};
    std::memcpy(name, r.ItemName, sizeof r.ItemName);
    t = name;
    const long n = r.TimeCount;
    CString text = r.ItemKind == 6 ? Minutes(n) : Hundredths(m_Conv, n, !(r.ItemKind == 5 && keepTitle == 0));
    finish(n == 0, text);
    break;
  }
  CmnPrintPayDataPut(title, t), CmnPrintPayDataPut(value, v);
}

namespace {

// A header column of a payment or deduction slot, by code.
struct CmnPrintPayCol {
  const char* code;
  int64_t StPHEDINFO::*field;
  const char* sumTitle;  // the totals' own titles
};

// A field of the packed record, copied: it is not aligned for a load.
int64_t CmnPrintPayField(const StPHEDINFO* head, int64_t StPHEDINFO::*field) {
  int64_t v;
  std::memcpy(&v, &(head->*field), sizeof v);
  return v;
}

const CmnPrintPayCol kCmnPrintPayKojo[] = {
    {"13001", &StPHEDINFO::KenpoKinShain, nullptr},  {"13002", &StPHEDINFO::KaigoKinShain, nullptr},
    {"13003", &StPHEDINFO::KoseiKinShain, nullptr},  {"13004", &StPHEDINFO::KikinKinShain, nullptr},
    {"13005", &StPHEDINFO::KoyoKinShain, nullptr},   {"13006", &StPHEDINFO::IncomeTaxJisitu, nullptr},
    {"13007", &StPHEDINFO::ResidentTax, nullptr},
};
const CmnPrintPayCol kCmnPrintPaySumS[] = {{"SUM_S1", &StPHEDINFO::ShikyuKinTaxationTotal, "課税支給額"},
                                           {"SUM_S2", &StPHEDINFO::ShikyuKinTaxFreeTotal, "非税支給額"},
                                           {"SUM_S3", &StPHEDINFO::ShikyuKinTotal, "支給合計"}};
const CmnPrintPayCol kCmnPrintPaySumK[] = {{"SUM_K1", &StPHEDINFO::ShakaihokenTotalShain, "社保合計"},
                                           {"SUM_K2", &StPHEDINFO::TaxTaishou, "課税対象額"},
                                           {"SUM_K3", &StPHEDINFO::KojoTotalKin, "控除合計"}};

}  // namespace

// The payment and deduction slots: a header column, else the employee's
// row of the code, else a total.
static void CmnPrintPayAmountSlot(ClCmnPrintSub& sub, HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head,
                           StPSKJINFO* amounts, unsigned long amountCount, char* title, char* value,
                           const char* code, long zeroMode, int keepTitle, int* marked, bool payment) {
  title[0] = value[0] = '\0';
  if (marked) *marked = 0;
  if (!code || !*code || !head) return;
  const bool updated = sub.PaySub().GetPhedUpdateFlag(head) != 0;
  CString t = NameOf(names, nameCount, code), v;
  bool have = false, kind3 = false;
  int64_t amount = 0;
  if (payment) {
    for (const dacr::HeaderItem& p : dacr::kPhedShikyu)
      if (std::strcmp(code, p.code) == 0) {
        amount = At<int64_t>(head, p.offset);
        have = true;
        break;
      }
  } else {
    for (const CmnPrintPayCol& c : kCmnPrintPayKojo)
      if (std::strcmp(code, c.code) == 0) {
        amount = CmnPrintPayField(head, c.field);
        have = true;
        break;
      }
  }
  for (unsigned long i = 0; !have && amounts && i < amountCount; ++i) {
    const StPSKJINFO& r = amounts[i];
    if (strncmp(r.ItemId, code, sizeof r.ItemId) != 0) continue;
    char name[sizeof r.ItemName + 1] = {};
    std::memcpy(name, r.ItemName, sizeof r.ItemName);
    t = name;
    amount = r.Amount;
    kind3 = r.ItemKind == 3;  // an aggregated item
    have = true;
  }
  if (!have && std::strncmp(code, "SUM", 3) == 0) {
    for (const CmnPrintPayCol& c : payment ? kCmnPrintPaySumS : kCmnPrintPaySumK)
      if (std::strcmp(code, c.code) == 0) {
        t = c.sumTitle;
        amount = CmnPrintPayField(head, c.field);
        have = true;
      }
  }
  if (have) {
    bool blank = false;
    if (!ZeroRule(amount == 0, zeroMode, keepTitle, t, v, blank) && !blank && updated) {
      CY cy;
      cy.int64 = amount;
      sub.Conv().ConvCYtoStr(v, cy, 9, 0);
      if (kind3 && marked) *marked = 1;
    }
  }
  CmnPrintPayDataPut(title, t), CmnPrintPayDataPut(value, v);
}

void ClCmnPrintSub::SearchPskuItem(HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head, StPSKJINFO* amounts,
                                   unsigned long amountCount, char* title, char* value, const char* code,
                                   long zeroMode, int keepTitle, int* marked) {
  CmnPrintPayAmountSlot(*this, names, nameCount, head, amounts, amountCount, title, value, code, zeroMode, keepTitle,
                        marked, true);
}

void ClCmnPrintSub::SearchPkojItem(HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head, StPSKJINFO* amounts,
                                   unsigned long amountCount, char* title, char* value, const char* code,
                                   long zeroMode, int keepTitle, int* marked) {
  CmnPrintPayAmountSlot(*this, names, nameCount, head, amounts, amountCount, title, value, code, zeroMode, keepTitle,
                        marked, false);
}

ClCmnPrintPayData::ClCmnPrintPayData(long kind, StCOMPINFO* company) : m_lKind(kind), m_pComp(company) {}

ClCmnPrintPayData::~ClCmnPrintPayData() = default;

void ClCmnPrintPayData::SetPayData(HGLOBAL* kintaiNames, unsigned long kintaiCount, HGLOBAL* shikyuNames,
                                   unsigned long shikyuCount, HGLOBAL* kojoNames, unsigned long kojoCount,
                                   HGLOBAL* head, HGLOBAL* block1, unsigned long count1, HGLOBAL* block2,
                                   unsigned long count2, HGLOBAL* block3, unsigned long count3, HGLOBAL* block4,
                                   unsigned long count4, HGLOBAL* overtime) {
  auto h = [](HGLOBAL* p) { return p ? *p : nullptr; };
  m_hNames[0] = h(kintaiNames), m_ulNames[0] = kintaiCount;
  m_hNames[1] = h(shikyuNames), m_ulNames[1] = shikyuCount;
  m_hNames[2] = h(kojoNames), m_ulNames[2] = kojoCount;
  m_hHead = h(head);
  m_hBlock[0] = h(block1), m_ulBlock[0] = count1;
  m_hBlock[1] = h(block2), m_ulBlock[1] = count2;
  m_hBlock[2] = h(block3), m_ulBlock[2] = count3;
  m_hBlock[3] = h(block4), m_ulBlock[3] = count4;
  m_hOvertime = h(overtime);
}

long ClCmnPrintPayData::GetPrnTitleFontSize(long kind, const char* title) {
  const long n = title ? static_cast<long>(std::strlen(title)) : 0;
  struct Step {
    long upTo, step;
  };
  static const Step kf210[] = {{20, 13}, {22, 12}, {24, 11}, {27, 10}, {30, 9}, {34, 8}, {40, 7}};
  static const Step kf211[] = {{16, 13}, {18, 12}, {20, 11}, {22, 10}, {25, 9}, {28, 8}, {32, 7}, {40, 6}};
  if (kind == 0)
    for (const Step& s : kf210)
      if (n <= s.upTo) return s.step;
  if (kind == 1)
    for (const Step& s : kf211)
      if (n <= s.upTo) return s.step;
  // Longer than the title edit allows, or another kind.
  return 13;
}

void ClCmnPrintPayData::PrintUnlockMemory() {
  HGLOBAL hs[6] = {m_hHead, m_hBlock[0], m_hBlock[1], m_hBlock[2], m_hOvertime, m_hBlock[3]};
  for (int i = 0; i < 6; ++i)
    if (m_bLocked[i]) {
      GlobalUnlock(hs[i]);
      m_bLocked[i] = false;
    }
}

long ClCmnPrintPayData::SetPrintData(long kind, StCMNSTAFFINDEX* staff, StCMNPRNSTATE* state, StPAYSUMPAY* sums,
                                     int noBreakdown, StMLAYINFO* layout) {
  StCMNPRINTFIELD cmn;
  StKF211PRINTFIELD r;
  if (!MakeStatement(kind, staff, state, sums, noBreakdown, layout, cmn, r)) return 0;
  if (kind == 0) {
    StKF210PRINTFIELD k;
    k.strRuikeiShikyu = r.strRuikeiShikyu, k.strRuikeiShaho = r.strRuikeiShaho, k.strRuikeiTax = r.strRuikeiTax;
    // KF210 prints the breakdown as one line.
    if (!r.strKenpo1.IsEmpty()) k.strKenpo = r.strKenpo1 + " " + r.strKenpo2;
    for (int i = 0; i < 16; ++i) k.Kintai[i] = r.Kintai[i];
    for (int i = 0; i < 15; ++i) k.Shikyu[i] = r.Shikyu[i];
    k.strShikyuTotal = r.strShikyuTotal;
    ClCmnKF210Supply().PrintOut(&cmn, &k);
  } else {
    ClCmnKF211Supply().PrintOut(&cmn, &r);
  }
  return 0;
}

bool ClCmnPrintPayData::MakeStatement(long kind, StCMNSTAFFINDEX* staff, StCMNPRNSTATE* state, StPAYSUMPAY* sums,
                                      int noBreakdown, StMLAYINFO* layout, StCMNPRINTFIELD& cmn,
                                      StKF211PRINTFIELD& r) {
  HGLOBAL hs[5] = {m_hHead, m_hBlock[0], m_hBlock[1], m_hBlock[2], m_hOvertime};
  void* p[5] = {};
  for (int i = 0; i < 5; ++i)
    if (hs[i]) {
      p[i] = GlobalLock(hs[i]);
      m_bLocked[i] = p[i] != nullptr;
    }
  auto* head = static_cast<StPHEDINFO*>(p[0]);
  auto* amounts = static_cast<StPSKJINFO*>(p[1]);
  auto* values = static_cast<StPKININFO*>(p[3]);
  auto* overtime = static_cast<StPZANINFO*>(p[4]);
  if ((kind != 0 && kind != 1) || !staff || !state || !layout || !head || !m_pComp) {
    PrintUnlockMemory();
    return false;
  }
  cmn = StCMNPRINTFIELD();
  r = StKF211PRINTFIELD();
  cmn.nBumonKind = 0;
  // No position and no levy on this path.
  cmn.nYakuKind = 1;
  cmn.nKodomoMode = 1;
  cmn.strTitle = state->strTitle;
  cmn.nTitleSize = static_cast<int32_t>(GetPrnTitleFontSize(kind, state->strTitle));
  {
    char name[sizeof m_pComp->CompanyName + 1] = {};
    std::memcpy(name, m_pComp->CompanyName, sizeof m_pComp->CompanyName);
    cmn.strCompany = name;
  }
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (state->nBumonPrintYN == 0) {
    char dept[64] = {};
    if (g->GetBumonShortName(staff->lBumonID, dept) == 0) cmn.strBumon = dept;
  }
  if (state->nShainPrintYN == 0) cmn.strCode.Format("(%06d)", staff->lShainID);
  char name[sizeof staff->szName + 1] = {};
  std::memcpy(name, staff->szName, sizeof staff->szName);
  cmn.strName = name;
  if (!state->strKeisho.IsEmpty()) cmn.strName += "　" + state->strKeisho;
  long saved = 2;
  StDLGIINFO dlg{};
  long rows = 0;
  if (g->GetDlgitInfo(3020, 100, &dlg, &rows) == 0 && rows > 0) saved = std::atol(dlg.SaveData);
  cmn.nNameSize = static_cast<int32_t>(ClCmnPrint::GetPrnNameFontSize(kind, name, saved));
  cmn.strMsg1 = state->strMsg1, cmn.strMsg2 = state->strMsg2, cmn.strMsg3 = state->strMsg3;
  char m4[sizeof head->Message + 1] = {}, m5[sizeof head->Message2 + 1] = {};
  std::memcpy(m4, head->Message, sizeof head->Message);
  std::memcpy(m5, head->Message2, sizeof head->Message2);
  cmn.strMsg4 = m4, cmn.strMsg5 = m5;

  if (state->nRuikeiPrintYN == 0 && sums) {
    m_Conv.ConvCYtoStr(r.strRuikeiShikyu, sums->cyTaxation, 11, 0);
    m_Conv.ConvCYtoStr(r.strRuikeiShaho, sums->cyShaho, 11, 0);
    m_Conv.ConvCYtoStr(r.strRuikeiTax, sums->cyIncomeTax, 11, 0);
  }
  if (noBreakdown == 0) m_Sum.GetKenpoStr(*m_pComp, *head, state->nKingakuPrintYN, r.strKenpo1, r.strKenpo2);
  static_assert(offsetof(StMLAYINFO, Kintai16) == offsetof(StMLAYINFO, Kintai1) + 15 * 9, "slots in a row");
  static_assert(offsetof(StMLAYINFO, Shikyu15) == offsetof(StMLAYINFO, Shikyu1) + 14 * 9, "slots in a row");
  char code[10] = {}, title[64], value[64];
  for (int i = 0; i < 16; ++i) {
    std::memcpy(code, layout->Kintai1 + i * 9, 9);
    // Each search stays inside its own block's count.
    SearchPkinItem(&m_hNames[0], m_ulNames[0], head, values, values ? m_ulBlock[2] : 0, overtime, title, value,
                   code, state->nKingakuPrintYN, 0);
    r.Kintai[i] = {title, value};
  }
  for (int i = 0; i < 15; ++i) {
    std::memcpy(code, layout->Shikyu1 + i * 9, 9);
    int marked = 0;
    SearchPskuItem(&m_hNames[1], m_ulNames[1], head, amounts, amounts ? m_ulBlock[0] : 0, title, value, code,
                   state->nKingakuPrintYN, 0, &marked);
    r.Shikyu[i] = {title, value};
  }
  CY total;
  total.int64 = head->ShikyuKinTotal;
  m_Conv.ConvCYtoStr(r.strShikyuTotal, total, 9, 0);
  PrintUnlockMemory();
  return true;
}
