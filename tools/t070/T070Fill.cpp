// The distribution's pay slips on the five form stocks: the chosen
// employee's month read, each cell of the group's slip layout given its
// title and value by the salary module's slot rules, the foot by the
// shared total rows, and the page handed to the form.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClCmnPrintPayData.h"
#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSlipCells.h"
#include "ClSlipDataAccess.h"
#include "ClT070Proc.h"
#include "PayItemMap.h"
#include "print/PrnMgr.h"
#include "win/globalmem.h"
#include "wlib/conv.h"

namespace {

const char* const kT070FillForms[5] = {"KF210", "KF211", "KF230", "KF231", "KF232"};

// The code of cell i of a layout column (9-byte texts in a row).
CString T070FillCode(const char* first, int i) {
  char code[10] = {};
  std::memcpy(code, first + i * 9, 9);
  return code;
}

CString T070FillMoney(int64_t v, short digits) {
  CY c{};
  c.int64 = v;
  CString s;
  CConv().ConvCYtoStr(s, c, digits, 0);
  return s;
}

template <class R>
R* T070FillLock(HGLOBAL h) {
  return h ? static_cast<R*>(GlobalLock(h)) : nullptr;
}

void T070FillFree(HGLOBAL* h, long* count) {
  if (*h) GlobalFree(*h);
  *h = nullptr;
  if (count) *count = 0;
}

}  // namespace

static_assert(offsetof(StMLAYINFO, Kintai30) == offsetof(StMLAYINFO, Kintai1) + 29 * 9, "cells in a row");
static_assert(offsetof(StMLAYINFO, Shikyu30) == offsetof(StMLAYINFO, Shikyu1) + 29 * 9, "cells in a row");
static_assert(offsetof(StMLAYINFO, Kojo30) == offsetof(StMLAYINFO, Kojo1) + 29 * 9, "cells in a row");

long ClT070Proc::LoadSlipLayouts(int kind) {
  for (StMLAYINFO& l : m_workLayouts) l = StMLAYINFO{};
  if (!m_pAccess) return -10008;
  for (int i = 0; i < 5; ++i) {
    long n = 0;
    // Pay layouts are the pay group's, bonus layouts the company's.
    const long r = kind == kPay ? m_pAccess->ReadS020MeisaiLayout(&m_workLayouts[i], m_lGroup, kT070FillForms[i], &n)
                                : m_pAccess->ReadR020MeisaiLayout(&m_workLayouts[i], kT070FillForms[i], &n);
    if (r) return r;
    m_layouts[i] = m_workLayouts[i];
    m_layoutStored[i] = n > 0;
  }
  return 0;
}

long ClT070Proc::LoadPayItemNames() {
  T070FillFree(&m_hItemNames, &m_lItemNames);
  // The header's own items take their names from the item master.
  std::vector<const char*> codes;
  for (const dacr::HeaderItem& k : dacr::kPhedKintai) codes.push_back(k.code);
  for (const dacr::HeaderItem& k : dacr::kPhedShikyu) codes.push_back(k.code);
  for (const char* k : {"13001", "13002", "13003", "13004", "13005", "13006", "13007"}) codes.push_back(k);
  m_hItemNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, codes.size() * ClCmnPrintSub::kNameEntry);
  if (!m_hItemNames) return -10000;
  char* p = static_cast<char*>(GlobalLock(m_hItemNames));
  long n = 0;
  for (const char* code : codes) {
    StITEMINFO item{};
    long rows = 0;
    if (ClGyomuMgr::Instance()->GetItemInfo(&item, code, &rows) != 0 || rows <= 0) continue;
    char* e = p + n * ClCmnPrintSub::kNameEntry;
    std::snprintf(e, 41, "%s", code);
    std::snprintf(e + 41, sizeof item.ItemName + 1, "%.*s", static_cast<int>(sizeof item.ItemName), item.ItemName);
    ++n;
  }
  GlobalUnlock(m_hItemNames);
  m_lItemNames = n;
  return 0;
}

void ClT070Proc::ReleaseStaffData() {
  T070FillFree(&m_hPayShikyu, &m_lPayShikyu);
  T070FillFree(&m_hPayKoujyo, &m_lPayKoujyo);
  T070FillFree(&m_hPayKintai, &m_lPayKintai);
  T070FillFree(&m_hPayBank, &m_lPayBank);
  T070FillFree(&m_hPayStan, &m_lPayStan);
  T070FillFree(&m_hPayZan, nullptr);
  T070FillFree(&m_hBonShikyu, &m_lBonShikyu);
  T070FillFree(&m_hBonKoujyo, &m_lBonKoujyo);
  T070FillFree(&m_hBonKintai, &m_lBonKintai);
  T070FillFree(&m_hBonBank, &m_lBonBank);
  T070FillFree(&m_hBonStan, &m_lBonStan);
}

long ClT070Proc::AdjustKenpoCells(int index, const StPBPRNSTATE& st, CString* text1, CString* text2) {
  if (st.nKenpoUchiwakePrintYN != 0) return 1;
  // The parts go in as deduction cells where the layout has room; else
  // they are printed as the premium's text.
  StPHEDINFO pay = GetPayHeader();
  if (pay.KenpoHHG == 0) return 1;
  SetPayBonus(0);
  if (AdjustMeisaiLayout(m_comp, m_workLayouts[index])) return 1;
  GetKenpoStr(m_comp, pay, st.nKingakuPrintYN, *text1, *text2);
  return 0;
}

StKF210PRINTFIELD ClT070Proc::SlipRecordKF210(const StKF211PRINTFIELD& rec, const CString& kenpo) {
  StKF210PRINTFIELD k;
  k.strRuikeiShikyu = rec.strRuikeiShikyu, k.strRuikeiShaho = rec.strRuikeiShaho, k.strRuikeiTax = rec.strRuikeiTax;
  k.strKenpo = kenpo;
  for (int i = 0; i < 16; ++i) k.Kintai[i] = rec.Kintai[i];
  for (int i = 0; i < 15; ++i) k.Shikyu[i] = rec.Shikyu[i], k.Kojo[i] = rec.Kojo[i];
  k.strShikyuTotal = rec.strShikyuTotal, k.strKojoTotal = rec.strKojoTotal;
  for (int i = 0; i < 3; ++i) k.Sonota1[i] = rec.Sonota1[i], k.Sonota2[i] = rec.Sonota2[i];
  k.strSonota1Total = rec.strSonota1Total, k.strSashihiki = rec.strSashihiki;
  k.strSonota2Total = rec.strSonota2Total, k.strGenkin = rec.strGenkin, k.strGenbutsu = rec.strGenbutsu;
  return k;
}

void ClT070Proc::KeepPrintReads(int on) {
  m_nKeepPrintReads = on;
  ForgetPrintReads();
}

void ClT070Proc::ForgetPrintReads() {
  if (m_pAccess) m_pAccess->DropS020MonthRun();
  KeepCompany(m_nKeepPrintReads != 0);
}

long ClT070Proc::ReadSlipTarget(int kind, long ordinal, const StPBPRNSTATE& st, long* employee, CString* name,
                                CString* department) {
  if (!m_pAccess) return -10008;
  HGLOBAL list = nullptr;
  const long at = PbPrnChosenEntry(st, ordinal, &list);
  if (at < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("印刷対象社員がいません。");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }
  StSLIPSTAFFIDX staff{};
  std::memcpy(&staff, static_cast<const char*>(GlobalLock(list)) + at * sizeof staff, sizeof staff);
  GlobalUnlock(list);
  ReleaseStaffData();
  auto fail = [&](long r) {
    ReleaseStaffData();
    char text[32];
    std::snprintf(text, sizeof text, "%ld", r);
    ClMsgMgr::Instance()->SetDtlMsg(text);
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450L;
  };
  const long id = staff.ShainID;
  const bool pay = kind == kPay;
  // A page outside the kept run reads the run of the order's entries from
  // its own on; a run that cannot be read is none, and the reads below go
  // alone with their own errors.
  if (pay && m_nKeepPrintReads && !m_pAccess->HoldsS020Month(id, m_lPayYM)) {
    const long rows = st.nSikyugakuPrintYN == 1 ? st.nCountB : st.nCountA;
    const long end = std::min(rows, at + ClSlipDataAccess::kMonthRunStaff);
    const auto* entries = static_cast<const StSLIPSTAFFIDX*>(GlobalLock(list));
    long first = id, last = id;
    for (long i = at; i < end; ++i)
      first = std::min<long>(first, entries[i].ShainID), last = std::max<long>(last, entries[i].ShainID);
    GlobalUnlock(list);
    m_pAccess->ReadS020MonthRun(m_lPayYM, first, last);
  }
  if (long r = pay ? ReadPayHeader(id, m_lPayYM) : ReadBonusHeader(id, m_lBonusKey); r < 0) {
    if (pay || r != -10450) ClMsgMgr::Instance()->SetDtlMsg("");
    ClPrnMgr::Instance()->SetErrCode(-10450);
    return -10450;
  }
  // A failed bank read gives its own code, after the other reads of the
  // round on a bonus slip.
  auto bank = [&]() -> long {
    if (long r = pay ? m_pAccess->ReadS020PbnkInfo(&m_hPayBank, id, m_lPayYM, &m_lPayBank)
                     : m_pAccess->ReadR020BbnkInfo(&m_hBonBank, id, m_lBonusKey, &m_lBonBank)) {
      ReleaseStaffData();
      ClMsgMgr::Instance()->SetDtlMsg("");
      ClPrnMgr::Instance()->SetErrCode(r);
      return r;
    }
    return 0;
  };
  if (pay) {
    if (long r = m_pAccess->ReadS020PkinInfo(&m_hPayKintai, id, m_lPayYM, &m_lPayKintai)) return fail(r);
    if (long r = m_pAccess->ReadS020PShikyuInfo(&m_hPayShikyu, id, m_lPayYM, &m_lPayShikyu)) return fail(r);
    if (long r = m_pAccess->ReadS020PKoujyoInfo(&m_hPayKoujyo, id, m_lPayYM, &m_lPayKoujyo)) return fail(r);
    if (long r = bank()) return r;
    if (long r = ReadOvertime(id, m_lPayYM)) return fail(r);
    if (long r = ReadEmployees(id); r < 0) return fail(r);
    if (long r = m_pAccess->ReadS020StanInfo(&m_hPayStan, id, &m_lPayStan)) return fail(r);
  } else {
    const long key = m_lBonusKey;
    if (long r = m_pAccess->ReadR020BkinInfo(&m_hBonKintai, id, key, &m_lBonKintai)) return fail(r);
    if (long r = m_pAccess->ReadR020BShikyuInfo(&m_hBonShikyu, id, key, &m_lBonShikyu)) return fail(r);
    if (long r = m_pAccess->ReadR020BKoujyoInfo(&m_hBonKoujyo, id, key, &m_lBonKoujyo)) return fail(r);
    if (long r = ReadEmployees(id); r < 0) return fail(r);
    if (long r = m_pAccess->ReadR020StanInfo(&m_hBonStan, id, &m_lBonStan)) return fail(r);
    if (long r = bank()) return r;
  }
  char dept[64] = {};
  // A department that cannot be named fails a bonus slip; a pay slip goes
  // without it.
  if (long r = ClGyomuMgr::Instance()->GetBumonShortName(staff.BumonID, dept); r != 0) {
    if (!pay && r < 0) return fail(r);
    dept[0] = '\0';
  }
  if (employee) *employee = id;
  if (name) *name = CString(std::string(staff.Name, strnlen(staff.Name, sizeof staff.Name)).c_str());
  if (department) *department = dept;
  return 0;
}

void ClT070Proc::FormatPayCell(int group, const char* code, const StPBPRNSTATE& st, CString& label, CString& value,
                               int* out) {
  label.Empty();
  value.Empty();
  if (out) *out = 0;
  StPHEDINFO* head = T070FillLock<StPHEDINFO>(m_hPayHead);
  if (!head) return;
  ClCmnPrintSub cells;
  char title[64], text[64];
  if (group == 0) {
    auto* rows = T070FillLock<StPKININFO>(m_hPayKintai);
    auto* overtime = T070FillLock<StPZANINFO>(m_hPayZan);
    cells.SearchPkinItem(&m_hItemNames, static_cast<unsigned long>(m_lItemNames), head, rows,
                         rows ? static_cast<unsigned long>(m_lPayKintai) : 0, overtime, title, text, code,
                         st.nKingakuPrintYN, 0);
    if (overtime) GlobalUnlock(m_hPayZan);
    if (rows) GlobalUnlock(m_hPayKintai);
  } else {
    HGLOBAL h = group == 1 ? m_hPayShikyu : m_hPayKoujyo;
    const long n = group == 1 ? m_lPayShikyu : m_lPayKoujyo;
    auto* rows = T070FillLock<StPSKJINFO>(h);
    if (group == 1)
      cells.SearchPskuItem(&m_hItemNames, static_cast<unsigned long>(m_lItemNames), head, rows,
                           rows ? static_cast<unsigned long>(n) : 0, title, text, code, st.nKingakuPrintYN, 0, out);
    else
      cells.SearchPkojItem(&m_hItemNames, static_cast<unsigned long>(m_lItemNames), head, rows,
                           rows ? static_cast<unsigned long>(n) : 0, title, text, code, st.nKingakuPrintYN, 0, out);
    if (rows) GlobalUnlock(h);
  }
  label = title;
  value = text;
  GlobalUnlock(m_hPayHead);
}

void ClT070Proc::FormatItemByCode(const char* code, const StPBPRNSTATE& st, int listFlag, CString& label,
                                  CString& value) const {
  label.Empty();
  value.Empty();
  if (!code || !*code) return;
  auto* rows = T070FillLock<StSSKJINFO>(m_hPayStan);
  if (!rows) return;
  int64_t amount = 0;
  bool found = false;
  for (long i = 0; i < m_lPayStan && !found; ++i)
    if (strncmp(rows[i].ItemId, code, sizeof rows[i].ItemId) == 0) found = true, amount = rows[i].Amount;
  GlobalUnlock(m_hPayStan);
  if (!found) return;
  StITEMINFO item{};
  long n = 0;
  if (ClGyomuMgr::Instance()->GetItemInfo(&item, code, &n) < 0) return;
  label = std::string(item.ItemName, strnlen(item.ItemName, sizeof item.ItemName)).c_str();
  if (amount == 0 && st.nKingakuPrintYN != 0) {
    if (!listFlag && (st.nKingakuPrintYN & 1)) label.Empty();
    return;
  }
  value = T070FillMoney(amount, 9);
}

void ClT070Proc::FormatPayExtra(const char* code, const StPBPRNSTATE& st, int index, int listFlag, CString& label,
                                CString& value) const {
  label.Empty();
  value.Empty();
  if (!code || !*code) return;
  const StPHEDINFO h = GetPayHeader();
  const StSHEDINFO m = GetEmployee();
  const int dated = ClCmnPaySub().GetPhedUpdateFlag(const_cast<StPHEDINFO*>(&h));
  const int mode = st.nKingakuPrintYN;
  // Money under the zero and date rules.
  auto money = [&](const char* name, int64_t v) {
    label = name;
    CY c{};
    c.int64 = v;
    if (SlipValuePrints(v == 0, mode, listFlag, dated, &label)) value = SlipMoney(c);
  };
  const std::string k = code;
  struct Amount {
    const char* code;
    const char* name;
    int64_t v;
  };
  const Amount amounts[] = {
      {"91116", "課税対象額", h.TaxTaishou},
      {"91117", "社保対象金銭", h.ShakaihokenTaishouMoney},
      {"91118", "社保対象現物", h.ShakaihokenTaishouGenbutsu},
      {"91119", "固定賃金計", h.KoteiChinginTotal},
      {"91120", "労保対象額", h.RoudouhokenTaishouTotal},
      {"91121", "雇用対象額", h.KoyohokenTaishouTotal},
      {"91122", "実支給額", h.JitsuShikyuKin},
      {"91123", "現物支給額", h.GenbutsuTotal},
      {"95000", "端数調整額", h.PrevHasuKin + h.CurrentHasuKin},
      {"95001", "前回端数", h.PrevHasuKin},
      {"95002", "今回端数", h.CurrentHasuKin},
      {"95003", "年末調整額", h.NenchoGaku},
  };
  for (const Amount& a : amounts)
    if (k == a.code) return money(a.name, a.v);
  if (k == "91113" || k == "91114" || k == "91115") {
    if (st.nRuikeiPrintYN == 1 && (index == 0 || index == 1 || listFlag)) return;
    label = k == "91113" ? "課税支給累計" : k == "91114" ? "社保控除累計" : "所得税累計";
    value = SlipMoney(k == "91113" ? m_ytd.cyTaxation : k == "91114" ? m_ytd.cyShaho : m_ytd.cyIncomeTax);
    return;
  }
  if (k == "99000") {
    const int t = h.BasepayType;
    const char* name = t == 1 || t == 2 ? "基本給単価" : t == 4 ? "日給単価" : t == 8 ? "時給単価" : "";
    money(name, h.BasepayTankaKin);
    if (!*name) label.Empty();
    return;
  }
  if (k == "130011" || k == "130012" || k == "130013") {
    const int64_t v = k == "130011" ? h.HealthBaseKinShain : k == "130012" ? h.HealthSpecKinShain : h.HealthAdjustKinShain;
    const char* name = k == "130011" ? "基本保険料" : k == "130012" ? "特定保険料" : "調整保険料";
    label = SlipPremiumLabel(name, index, listFlag);
    // On KF210 and KF211 the breakdown stands with the premium it splits.
    bool zero = v == 0;
    if ((index == 0 || index == 1) && mode != 0) zero = h.KenpoKinShain == 0;
    CY c{};
    c.int64 = v;
    if (SlipValuePrints(zero, mode, listFlag, dated, &label)) value = SlipMoney(c);
    return;
  }
  if (k >= "91100" && k <= "91103" && k.size() == 5) {
    const int i = k[4] - '0';
    const char* prefixes[4] = {"健)", "介)", "厚)", "基)"};
    const int64_t pays[4] = {h.KenpoHHG, h.KaigoHHG, h.KoseiHHG, h.KikinHHG};
    CY c{};
    c.int64 = pays[i];
    label = "標準報酬月額";
    if (!FormatSlipStandardPay(prefixes[i], c, mode, dated, value)) label.Empty();
    return;
  }
  if (k >= "91104" && k <= "91107" && k.size() == 5) {
    const int i = std::stoi(k) - 91104;
    const char* prefixes[4] = {"健)", "介)", "厚)", "基)"};
    const int64_t pays[4] = {h.KenpoHHG, h.KaigoHHG, h.KoseiHHG, h.KikinHHG};
    label = "標準報酬等級";
    if (!FormatSlipGrade(prefixes[i], PayGrade(i, pays[i]), mode, dated, value)) label.Empty();
    return;
  }
  if (k >= "91108" && k <= "91112" && k.size() == 5) {
    static const char* const kNames[5] = {"健康保険料率", "介護保険料率", "厚年保険料率", "基金保険料率",
                                          "雇用保険料率"};
    const int32_t rates[5] = {m_comp.KenpoPayFutanRateShain, m_comp.KaigoPayFutanRateShain,
                              m_comp.KoseiPayFutanRateShain, m_comp.KikinMaleFutanRateShain, m_comp.KoyoFutanRateShain};
    const int i = std::stoi(k) - 91108;
    label = kNames[i];
    value = SlipRate(rates[i]);
    return;
  }
  if (k >= "99005" && k <= "99011" && k.size() == 5) {
    // Paid leave of the employee master, in hundredths of a day; no date rule.
    struct Leave {
      const char* name;
      int64_t days;
    };
    const Leave leaves[7] = {
        {"有休消化日数", m.CurrentPaidHolidayShokaCount},
        {"前回付与日数", m.PrevPaidHolidayGiveCount},
        {"前回消化日数", m.PrevPaidHolidayShokaCount},
        {"今回付与日数", m.CurrentPaidHolidayGiveCount},
        {"今回消化日数", m.CurrentPaidHolidayShokaCount},
        {"有休付与計", int64_t{m.PrevPaidHolidayGiveCount} + m.CurrentPaidHolidayGiveCount},
        {"有休消化計", int64_t{m.PrevPaidHolidayShokaCount} + m.CurrentPaidHolidayShokaCount},
    };
    const Leave& l = leaves[std::stoi(k) - 99005];
    label = l.name;
    if (!SlipValuePrints(l.days == 0, mode, listFlag, 1, &label)) return;
    CY c{};
    c.int64 = l.days * 100;
    CConv().CommaStr(value, c, 2);
    return;
  }
  struct Word {
    const char* code;
    const char* name;
    int v;
    const char* words[9];  // by value 0-8
  };
  const Word words[] = {
      {"99100", "支払形態", h.BasepayType, {"", "月給", "日給月給", "", "日給", "", "", "", "時給"}},
      {"99101", "税額表", m.ZeihyoType, {"", "甲欄", "乙欄"}},
      {"99102", "雇用保険区分", h.KoyoType, {"なし", "あり", "高年齢"}},
      {"99103", "労災保険区分", m.RosaiType, {"なし", "あり"}},
  };
  for (const Word& w : words)
    if (k == w.code) {
      label = w.name;
      if (w.v >= 0 && w.v <= 8 && w.words[w.v]) value = w.words[w.v];
      return;
    }
}

int ClT070Proc::PayGrade(int kind, int64_t remuneration) const {
  // Health and nursing care by the health insurance's grades, pension and
  // the pension fund by the pension's, on the grade table of the month
  // whose premium the pay collects.
  if (remuneration == 0) return 0;
  long grade = 0;
  const long date = SlipGradeRefDate(m_lPayYM, m_comp.ShahoChoshuHoho);
  if (ClGyomuMgr::Instance()->GetHHG(kind, remuneration / 10000, date, &grade, nullptr) < 0) return 0;
  return static_cast<int>(grade);
}

StSLIPFOOT ClT070Proc::PayFoot() const {
  StSLIPFOOT f;
  const StPHEDINFO h = GetPayHeader();
  auto cy = [](int64_t v) {
    CY c{};
    c.int64 = v;
    return c;
  };
  f.prevHasu = cy(h.PrevHasuKin), f.curHasu = cy(h.CurrentHasuKin), f.nencho = cy(h.NenchoGaku);
  f.sashihiki = cy(h.KojogoShikyuKin), f.jitsu = cy(h.JitsuShikyuKin);
  f.transfer[0] = cy(h.FurikomiKin1), f.transfer[1] = cy(h.FurikomiKin2), f.transfer[2] = cy(h.FurikomiKin3);
  f.genkin = cy(h.PayGenkinKin), f.genbutsu = cy(h.GenbutsuTotal);
  f.dated = ClCmnPaySub().GetPhedUpdateFlag(const_cast<StPHEDINFO*>(&h));
  if (auto* rows = T070FillLock<StPBNKINFO>(m_hPayBank)) {
    for (long i = 0; i < m_lPayBank && i < 3; ++i) {
      f.bankInUse[i] = rows[i].PayYM != 0;  // the row's first field marks it in use
      f.bankNumber[i] = rows[i].FurikomiNo;
    }
    f.bankCount = static_cast<int>(m_lPayBank < 3 ? m_lPayBank : 3);
    GlobalUnlock(m_hPayBank);
  }
  return f;
}

namespace {

// The totals every stock prints: a conditional one is left empty when it
// is zero and the zero-total setting is 1.
CString T070FillTotal(int64_t v, const StPBPRNSTATE& st) {
  if (v == 0 && st.nTotalZeroPrintYN == 1) return "";
  return T070FillMoney(v, 9);
}

}  // namespace

void ClT070Proc::FillPayBreakdown(StPRNPAIR* pairs, int capacity, const std::vector<CString>& payCodes,
                                  const std::vector<CString>& kojoCodes, const StPBPRNSTATE& st) {
  int row = 0;
  // Each aggregated item's parts, payments first; a deduction part with
  // nothing to show takes no row.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<CString>& codes = pass == 0 ? payCodes : kojoCodes;
    const int most = pass == 0 ? capacity : capacity - row;
    for (int c = 0; c < static_cast<int>(codes.size()) && c < most && row < capacity; ++c) {
      if (std::atoi(codes[c]) == 0) break;
      StGITMINFO item{};
      long n = 0;
      if (long r = ClGyomuMgr::Instance()->GetGitmInfo(&item, m_lGroup, codes[c], &n); r != 0) {
        ClPrnMgr::Instance()->SetErrCode(r);
        ReleaseStaffData();
        return;
      }
      const char* parts[20] = {item.FormulaItem1,  item.FormulaItem2,  item.FormulaItem3,  item.FormulaItem4,
                               item.FormulaItem5,  item.FormulaItem6,  item.FormulaItem7,  item.FormulaItem8,
                               item.FormulaItem9,  item.FormulaItem10, item.FormulaItem11, item.FormulaItem12,
                               item.FormulaItem13, item.FormulaItem14, item.FormulaItem15, item.FormulaItem16,
                               item.FormulaItem17, item.FormulaItem18, item.FormulaItem19, item.FormulaItem20};
      for (const char* part : parts) {
        const CString code(std::string(part, strnlen(part, sizeof item.FormulaItem1)).c_str());
        if (std::atoi(code) == 0 || row >= capacity) break;
        CString label, value;
        FormatPayCell(pass == 0 ? 1 : 2, code, st, label, value, nullptr);
        if (pass == 1 && label.IsEmpty() && value.IsEmpty()) continue;
        pairs[row++] = {label, value};
      }
    }
  }
}

bool ClT070Proc::BeginPaySlip(long ordinal, int index, const StPBPRNSTATE& st, StCMNPRINTFIELD& cmn) {
  long employee = 0;
  CString name, dept;
  if (ReadPayTarget(ordinal, st, &employee, &name, &dept) != 0) return false;
  if (m_lItemNames == 0 && !m_hItemNames) LoadPayItemNames();
  // Each slip's year-to-date cells are its own employee's, whatever ran
  // before in the screen.
  if (!LoadPayYtd(employee)) return false;
  m_workLayouts[index] = m_layouts[index];
  FillPayCommonFields(cmn, GetPayHeader(), GetEmployee(), st, index, employee, name, dept, 0);
  return true;
}

bool ClT070Proc::LoadPayYtd(long employee) {
  m_ytd = StPAYSUMPAY{};
  SetPayBonus(0);
  if (long r = SetPayYM(m_lPayYM); r != 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    return false;
  }
  if (long r = CalcSum(employee); r != 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    ReleaseStaffData();
    return false;
  }
  m_ytd = GetSumAt(m_lPayYM);
  return true;
}

int ClT070Proc::FillPayCells(int group, const char* first, int n, StPRNPAIR* pairs, const StPBPRNSTATE& st,
                             int index, int chain, std::vector<CString>* aggregated) {
  int rows = 0;
  for (int i = 0; i < n; ++i) {
    CString label, value;
    int out = 0;
    const CString code = T070FillCode(first, i);
    if (group >= 0) FormatPayCell(group, code, st, label, value, &out);
    // A code the group's rules do not know may be a standard item or an
    // extra cell (a value without a title is the item master's gap, kept).
    if ((chain & kT070Items) && label.IsEmpty() && value.IsEmpty()) FormatItemByCode(code, st, 0, label, value);
    if ((chain & kT070Extras) && label.IsEmpty() && value.IsEmpty()) FormatPayExtra(code, st, index, 0, label, value);
    if (group == 0 && code == "99004") {
      // Substitute leave stands on a slip only where the labour-standards
      // rules have the employee take it this month.
      int law[4];
      GetLaborLawFlags(law, -1, 1);
      if (!law[3]) label.Empty(), value.Empty();
    }
    pairs[i] = {label, value};
    if (!label.IsEmpty()) rows = i + 1;
    if (out && aggregated && aggregated->size() < 32) aggregated->push_back(code);
  }
  return rows;
}

namespace {

// The totals of a pay or bonus header, as the stocks print them.
struct T070SlipTotals {
  int64_t shikyu = 0, kojo = 0, sonota = 0, sashihiki = 0, transfer = 0, genkin = 0, genbutsu = 0;
};

template <class H>
T070SlipTotals T070TotalsOf(const H& h) {
  T070SlipTotals t;
  t.shikyu = h.ShikyuKinTotal, t.kojo = h.KojoTotalKin, t.sonota = h.SonotaKinTotal;
  // The transfer total is the header's own figure: a past ledger may hold
  // it without its three transfers.
  t.sashihiki = h.KojogoShikyuKin, t.transfer = h.FurikomiTotalKin;
  t.genkin = h.PayGenkinKin, t.genbutsu = h.GenbutsuTotal;
  return t;
}

}  // namespace

void ClT070Proc::SlipTotalRow(int row, const StPBPRNSTATE& st, StPRNPAIR& pair) {
  FormatSlipTotalRow(PayFoot(), row, st.nKingakuPrintYN, st.nHasuPrintYN, st.nNenchougakuPrintYN,
                     st.nHasuUchiwakePrintYN, 0, pair.strTitle, pair.strValue);
}

void ClT070Proc::FillPaySlipKF230(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginPaySlip(ordinal, index, st, cmn)) return;
  const StMLAYINFO& l = m_workLayouts[index];
  const T070SlipTotals t = T070TotalsOf(GetPayHeader());
  StKF232PRINTFIELD rec{};
  // Only KF232 breaks its aggregated items down.
  std::vector<CString> payCodes, kojoCodes;
  std::vector<CString>* pay = index == 4 ? &payCodes : nullptr;
  std::vector<CString>* kojo = index == 4 ? &kojoCodes : nullptr;
  const int both = kT070Items | kT070Extras;
  int rows = FillPayCells(0, l.Kintai1, 20, rec.Kintai, st, index, kT070Extras, nullptr);
  FillPayCells(0, l.Sonota1_1, 3, rec.KintaiEx, st, index, kT070Extras, nullptr);
  rows = std::max(rows, FillPayCells(1, l.Shikyu1, 22, rec.Shikyu, st, index, both, pay));
  rec.strShikyuTotal = T070FillMoney(t.shikyu, 9);
  rows = std::max(rows, FillPayCells(2, l.Kojo1, 22, rec.Kojo, st, index, both, kojo));
  FillPayCells(-1, l.Sonota2_1, 3, rec.Sonota1, st, index, both, nullptr);
  FillPayCells(-1, l.Sonota3_1, 3, rec.GroupA, st, index, both, nullptr);
  FillPayCells(-1, l.Sonota4_1, 2, rec.GroupB, st, index, both, nullptr);
  rec.strKojoTotal = T070FillMoney(t.kojo, 9);
  rec.nRowCount = rows;
  rec.strSonota1Total = T070FillTotal(t.sonota, st);
  rec.strSashihiki = T070FillMoney(t.sashihiki, 9);
  for (int k = 0; k < 3; ++k) SlipTotalRow(5 + k, st, rec.Sonota2[k]);
  rec.strSonota2Total = T070FillTotal(t.transfer, st);
  rec.strGenkin = T070FillTotal(t.genkin, st);
  rec.strGenbutsu = T070FillTotal(t.genbutsu, st);
  if (index == 4) {
    if (st.nFuutoShukeiPrintYN == 0) {
      FillPayBreakdown(rec.Fuuto, 20, payCodes, kojoCodes, st);
    }
    m_nFuutoOption = st.nFuutoShukeiPrintYN;
    PrintOutKF232(cmn, rec);
  } else {
    PrintOutKF230(cmn, rec);
  }
  ReleaseStaffData();
}

void ClT070Proc::FillPaySlipKF231(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginPaySlip(ordinal, index, st, cmn)) return;
  const StMLAYINFO& l = m_workLayouts[index];
  const T070SlipTotals t = T070TotalsOf(GetPayHeader());
  StKF231PRINTFIELD rec{};
  const int both = kT070Items | kT070Extras;
  FillPayCells(0, l.Kintai1, 14, rec.Kintai, st, index, kT070Extras, nullptr);
  FillPayCells(1, l.Shikyu1, 20, rec.Shikyu, st, index, both, nullptr);
  rec.strShikyuTotal = T070FillMoney(t.shikyu, 9);
  FillPayCells(2, l.Kojo1, 20, rec.Kojo, st, index, both, nullptr);
  FillPayCells(-1, l.Sonota2_1, 3, rec.Sonota, st, index, both, nullptr);
  FillPayCells(-1, l.Sonota3_1, 4, rec.Last, st, index, both, nullptr);
  rec.strKojoTotal = T070FillMoney(t.kojo, 9);
  rec.strSingle[0] = T070FillTotal(t.sonota, st);
  rec.strSingle[1] = T070FillMoney(t.sashihiki, 9);
  rec.strSingle[2] = T070FillTotal(t.transfer, st);
  rec.strSingle[3] = T070FillTotal(t.genkin, st);
  PrintOutKF231(cmn, rec);
  ReleaseStaffData();
}

void ClT070Proc::FillPaySlipKF210(long ordinal, int index, const StPBPRNSTATE& st) {
  StCMNPRINTFIELD cmn;
  if (!BeginPaySlip(ordinal, index, st, cmn)) return;
  CString kenpo1, kenpo2;
  const bool kenpoText = AdjustKenpoCells(index, st, &kenpo1, &kenpo2) == 0;
  const StMLAYINFO& l = m_workLayouts[index];
  const T070SlipTotals t = T070TotalsOf(GetPayHeader());
  StKF211PRINTFIELD rec{};
  if (kenpoText) rec.strKenpo1 = kenpo1, rec.strKenpo2 = kenpo2;
  if (st.nRuikeiPrintYN == 0) {
    // Summed at the slip's start.
    const StPAYSUMPAY& sums = m_ytd;
    rec.strRuikeiShikyu = T070FillMoney(sums.cyTaxation.int64, 11);
    rec.strRuikeiShaho = T070FillMoney(sums.cyShaho.int64, 11);
    rec.strRuikeiTax = T070FillMoney(sums.cyIncomeTax.int64, 11);
  }
  // KF211 breaks its aggregated items down; a payment code the payment
  // rules do not know stays empty on both.
  std::vector<CString> payCodes, kojoCodes;
  FillPayCells(0, l.Kintai1, 16, rec.Kintai, st, index, kT070Extras, nullptr);
  FillPayCells(1, l.Shikyu1, 15, rec.Shikyu, st, index, 0, index == 1 ? &payCodes : nullptr);
  rec.strShikyuTotal = T070FillMoney(t.shikyu, 9);
  FillPayCells(2, l.Kojo1, 15, rec.Kojo, st, index, kT070Extras, index == 1 ? &kojoCodes : nullptr);
  rec.strKojoTotal = T070FillMoney(t.kojo, 9);
  const int totalRows = st.nHasuUchiwakePrintYN == 1 ? 2 : 3;
  for (int k = 0; k < totalRows; ++k) SlipTotalRow(k, st, rec.Sonota1[k]);
  rec.strSonota1Total = T070FillTotal(t.sonota, st);
  rec.strSashihiki = T070FillMoney(t.sashihiki, 9);
  for (int k = 0; k < 3; ++k) SlipTotalRow(5 + k, st, rec.Sonota2[k]);
  rec.strSonota2Total = T070FillTotal(t.transfer, st);
  rec.strGenkin = T070FillTotal(t.genkin, st);
  rec.strGenbutsu = T070FillTotal(t.genbutsu, st);
  if (index == 1) {
    if (st.nFuutoShukeiPrintYN == 0) {
      FillPayBreakdown(rec.Fuuto, 32, payCodes, kojoCodes, st);
    }
    PrintOutKF211(cmn, rec);
  } else {
    PrintOutKF210(cmn, SlipRecordKF210(rec, kenpoText ? kenpo1 + " " + kenpo2 : CString()));
  }
  ReleaseStaffData();
}

namespace {

// The fixed cells of the monochrome statement; "FREE" takes the employee's
// own rows in order, "SPACE" is a blank line.
const char* const kT070ListKintai[44] = {
    "11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008", "11009", "11010", "11011",
    "11012", "11013", "11014", "11015", "11016", "11017", "11018", "11019", "11020", "99001", "99002",
    "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",
    "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "FREE",  "SPACE", "SPACE"};

std::vector<const char*> T070ListShikyu() {
  std::vector<const char*> t = {"12001"};
  for (int i = 0; i < 35; ++i) t.push_back("FREE");
  for (const char* c : {"12006", "12007", "12008", "12009", "12010", "12011", "12012", "SPACE", "12013", "12014",
                        "12015", "12016", "12017", "12018", "12019", "12020", "12002", "12003", "SPACE", "SPACE",
                        "SPACE", "SUM_S1", "SUM_S2", "SUM_S3"})
    t.push_back(c);
  return t;
}

bool T070ListSpecialDay(int32_t kind) { return kind == 11 || (kind >= 13 && kind <= 15); }

}  // namespace

void ClT070Proc::GetLaborLawFlags(int flags[4], long employee, int mode) const {
  for (int i = 0; i < 4; ++i) flags[i] = 0;
  if (ClEnvMgr::Instance()->GetLaborStdLawMode() != 1) return;
  // The month's own attendance rows of the current employee say whether
  // paid leave by the hour (day kind 11) or substitute leave (13-15) was
  // taken; otherwise whether the pay group has the attendance items of
  // those day kinds at all.
  if (mode != 1 && mode != -1) {
    if (!m_pAccess) return;
    auto groupHas = [&](long dayKind) {
      StITEMINFO item{};
      long n = 0;
      if (m_pAccess->SearchI020_ITEMT(dayKind, &item, &n) != 0 || n <= 0) return false;
      const std::string code(item.ItemID, strnlen(item.ItemID, sizeof item.ItemID));
      long g = 0;
      return m_pAccess->SearchI020_GITMT(m_lGroup, code.c_str(), &g) == 0 && g > 0;
    };
    if (groupHas(11)) flags[0] = flags[2] = 1;
    for (long kind = 13; kind <= 15 && !flags[1]; ++kind)
      if (groupHas(kind)) flags[1] = flags[3] = 1;
    return;
  }
  if (employee != -1 && employee != GetEmployee().ShainID) return;
  auto* rows = T070FillLock<StPKININFO>(m_hPayKintai);
  if (!rows) return;
  for (long i = 0; i < m_lPayKintai; ++i)
    if (rows[i].DayKind == 11) flags[0] = flags[2] = 1;
  for (int kind = 13; kind <= 15 && !flags[1]; ++kind)
    for (long i = 0; i < m_lPayKintai; ++i)
      if (rows[i].DayKind == kind) flags[1] = flags[3] = 1;
  GlobalUnlock(m_hPayKintai);
}

int ClT070Proc::ListVariant(long kintaiRows, long shikyuRows, long kojoRows, int lastTaxPosition) {
  return kintaiRows > 11 || shikyuRows > 23 || kojoRows > 35 - lastTaxPosition ? 1 : 0;
}

void ClT070Proc::ListCell(int kind, int group, const char* code, const StPBPRNSTATE& st, bool extra, CString& label,
                          CString& value) {
  if (kind == kPay) {
    FormatPayCell(group, code, st, label, value, nullptr);
    if (extra && label.IsEmpty() && value.IsEmpty()) FormatPayExtra(code, st, -1, 1, label, value);
    return;
  }
  const ClBonusSlipCells cells = BonusCells();
  char l[64] = {}, v[64] = {};
  if (group == 0) cells.Kintai(l, v, code, st.nKingakuPrintYN, 1);
  if (group == 1) cells.Shikyu(l, v, code, st.nKingakuPrintYN, 1, nullptr);
  if (group == 2) cells.Koujyo(l, v, code, st.nKingakuPrintYN, 1, nullptr);
  if (extra && !l[0] && !v[0]) cells.Etc(&st, l, v, code, -1, 1);
  label = l, value = v;
}

void ClT070Proc::ListColumn(int kind, int group, const std::vector<const char*>& entries,
                            const std::vector<CString>& own, const std::vector<int32_t>* kinds, int capacity, bool extra,
                            StPRNPAIR* out, int room, const StPBPRNSTATE& st) {
  // Fixed codes through the group's rules (and the extra cells where
  // `extra`), "FREE" through the employee's rows up to the capacity.
  int o = 0;
  size_t j = 0;
  for (const char* e : entries) {
    if (o >= room) break;
    CString label, value;
    if (std::strcmp(e, "SPACE") == 0) {
      out[o++] = {label, value};
    } else if (std::strcmp(e, "FREE") == 0) {
      if (j < own.size()) {
        ListCell(kind, group, own[j], st, extra, label, value);
        const bool skip = kinds && T070ListSpecialDay((*kinds)[j]);
        ++j;
        if (!skip) out[o++] = {label, value};
      } else if (static_cast<int>(j) < capacity) {
        ++j;
        out[o++] = {label, value};
      }
    } else {
      ListCell(kind, group, e, st, extra, label, value);
      out[o++] = {label, value};
    }
  }
}

void ClT070Proc::FillBonusSlipA4YOKO(long ordinal, const StPBPRNSTATE& st) {
  long employee = 0;
  CString name, dept;
  StCMNPRINTFIELD cmn;
  if (ReadBonusTarget(ordinal, st, &employee, &name, &dept) != 0) return;
  if (!m_hBonShikyuSys && !m_hBonKoujyoSys) LoadBonusItemNames();
  SetPayBonus(1);
  if (long r = SetPayYM(m_lBonusKey); r != 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    return;
  }
  if (long r = CalcSum(employee); r != 0) {
    ClPrnMgr::Instance()->SetErrCode(r);
    ReleaseStaffData();
    return;
  }
  const StBHEDINFO h = GetBonusHeader();
  // The employee's own rows of each column, by code.
  std::vector<CString> kintai, shikyu, kojo;
  if (auto* rows = T070FillLock<StBKININFO>(m_hBonKintai)) {
    for (long i = 0; i < m_lBonKintai; ++i)
      kintai.push_back(std::string(rows[i].KintaiId, strnlen(rows[i].KintaiId, sizeof rows[i].KintaiId)).c_str());
    GlobalUnlock(m_hBonKintai);
  }
  auto codes = [](HGLOBAL hb, long n, std::vector<CString>& out) {
    if (auto* rows = T070FillLock<StBSKJINFO>(hb)) {
      for (long i = 0; i < n; ++i)
        out.push_back(std::string(rows[i].ItemId, strnlen(rows[i].ItemId, sizeof rows[i].ItemId)).c_str());
      GlobalUnlock(hb);
    }
  };
  codes(m_hBonShikyu, m_lBonShikyu, shikyu);
  codes(m_hBonKoujyo, m_lBonKoujyo, kojo);
  // The deduction table with the health-insurance breakdown where the
  // employee is insured and the settings ask for it.
  AdjustIchiranLayout(st.nKenpoUchiwakePrintYN == 0 && h.KenpoType != 0 ? 0 : 1, m_comp);
  const StPRNITEMID* table = l_PrnKoujyoTblTmp();
  int p = 48;
  for (int i = 0; i < kKoujyoCount; ++i)
    if (std::strcmp(table[i].szID, "23006") == 0) {
      p = i + 1;
      break;
    }
  const bool large = ListVariant(static_cast<long>(kintai.size()), static_cast<long>(shikyu.size()),
                                 static_cast<long>(kojo.size()), p) == 1;
  FillBonusCommonFields(cmn, h, GetEmployee(), st, -1, employee, name, dept, 1);
  StA4YOKOPRINTFIELD rec{};
  rec.nSize = large ? 1 : 0;
  std::vector<const char*> kin = {"99001"}, pay = {"22001"};
  for (int i = 0; i < 20; ++i) kin.push_back("FREE");
  for (int i = 0; i < 23; ++i) kin.push_back("SPACE");
  for (int i = 0; i < 35; ++i) pay.push_back("FREE");
  for (int i = 0; i < 21; ++i) pay.push_back("SPACE");
  for (const char* c : {"SUM_S1", "SUM_S2", "SUM_S3"}) pay.push_back(c);
  ListColumn(kBonus, 0, kin, kintai, nullptr, large ? 22 : 11, true, rec.G1, 44, st);
  ListColumn(kBonus, 1, pay, shikyu, nullptr, large ? 35 : 23, false, rec.G2, 60, st);
  std::vector<const char*> kojoTable;
  for (int i = 0; i < kKoujyoCount; ++i) kojoTable.push_back(table[i].szID);
  ListColumn(kBonus, 2, kojoTable, kojo, nullptr, large ? 47 - p : 35 - p, true, rec.G3, 48, st);
  const ClBonusSlipCells cells = BonusCells();
  for (int r = 0; r < 10; ++r) {
    char l[64] = {}, v[64] = {};
    cells.Sum(l, v, r, st.nKingakuPrintYN, st.nHasuPrintYN, st.nNenchougakuPrintYN, st.nHasuUchiwakePrintYN, 1);
    rec.G4[r] = {l, v};
  }
  if (st.nRuikeiPrintYN == 0) {
    rec.strG5Head = "累計";
    const char* ytd[3] = {"92113", "92114", "92115"};
    for (int r = 0; r < 3; ++r) ListCell(kBonus, -1, ytd[r], st, true, rec.G5[r].strTitle, rec.G5[r].strValue);
  }
  PrintOutA4YOKO(cmn, rec);
  ReleaseStaffData();
}

void ClT070Proc::FillPaySlipA4YOKO(long ordinal, const StPBPRNSTATE& st) {
  long employee = 0;
  CString name, dept;
  if (ReadPayTarget(ordinal, st, &employee, &name, &dept) != 0) return;
  if (m_lItemNames == 0 && !m_hItemNames) LoadPayItemNames();
  if (!LoadPayYtd(employee)) return;
  const StPHEDINFO h = GetPayHeader();
  // The employee's own rows of each column, by code.
  std::vector<CString> kintai, shikyu, kojo;
  std::vector<int32_t> dayKinds;
  if (auto* rows = T070FillLock<StPKININFO>(m_hPayKintai)) {
    for (long i = 0; i < m_lPayKintai; ++i) {
      kintai.push_back(std::string(rows[i].KintaiId, strnlen(rows[i].KintaiId, sizeof rows[i].KintaiId)).c_str());
      dayKinds.push_back(+rows[i].DayKind);  // a copy: packed
    }
    GlobalUnlock(m_hPayKintai);
  }
  auto codes = [](HGLOBAL hb, long n, std::vector<CString>& out) {
    if (auto* rows = T070FillLock<StPSKJINFO>(hb)) {
      for (long i = 0; i < n; ++i)
        out.push_back(std::string(rows[i].ItemId, strnlen(rows[i].ItemId, sizeof rows[i].ItemId)).c_str());
      GlobalUnlock(hb);
    }
  };
  codes(m_hPayShikyu, m_lPayShikyu, shikyu);
  codes(m_hPayKoujyo, m_lPayKoujyo, kojo);
  // The paid-leave rows go to their own block: the last of day kind 11 and
  // the last of day kinds 13-15.
  long special = 0;
  StPRNPAIR leave11, leave13;
  bool mark11 = false, mark13 = false;
  for (size_t i = 0; i < kintai.size(); ++i) {
    if (!T070ListSpecialDay(dayKinds[i])) continue;
    ++special;
    CString label, value;
    FormatPayCell(0, kintai[i], st, label, value, nullptr);
    if (dayKinds[i] == 11) leave11 = {label, value}, mark11 = true;
    else leave13 = {label, value}, mark13 = true;
  }
  // The deduction table with the health-insurance breakdown where the
  // employee is insured and the settings ask for it.
  SetPayBonus(0);
  AdjustIchiranLayout(st.nKenpoUchiwakePrintYN == 0 && h.KenpoHHG != 0 ? 0 : 1, m_comp);
  const StPRNITEMID* table = l_PrnKoujyoTblTmp();
  int p = 48;
  for (int i = 0; i < kKoujyoCount; ++i)
    if (std::strcmp(table[i].szID, "13007") == 0) {
      p = i + 1;
      break;
    }
  const bool large = ListVariant(static_cast<long>(kintai.size()) - special, static_cast<long>(shikyu.size()),
                                 static_cast<long>(kojo.size()), p) == 1;
  StCMNPRINTFIELD cmn;
  FillPayCommonFields(cmn, h, GetEmployee(), st, -1, employee, name, dept, 1);
  StA4YOKOPRINTFIELD rec{};
  rec.nSize = large ? 1 : 0;
  ListColumn(kPay, 0, std::vector<const char*>(std::begin(kT070ListKintai), std::end(kT070ListKintai)), kintai,
             &dayKinds, large ? 22 : 11, true, rec.G1, 44, st);
  ListColumn(kPay, 1, T070ListShikyu(), shikyu, nullptr, large ? 35 : 23, false, rec.G2, 60, st);
  std::vector<const char*> kojoTable;
  for (int i = 0; i < kKoujyoCount; ++i) kojoTable.push_back(table[i].szID);
  ListColumn(kPay, 2, kojoTable, kojo, nullptr, large ? 47 - p : 35 - p, true, rec.G3, 48, st);
  const StSLIPFOOT foot = PayFoot();
  for (int r = 0; r < 10; ++r)
    FormatSlipTotalRow(foot, r, st.nKingakuPrintYN, st.nHasuPrintYN, st.nNenchougakuPrintYN, st.nHasuUchiwakePrintYN,
                       1, rec.G4[r].strTitle, rec.G4[r].strValue);
  if (st.nRuikeiPrintYN == 0) {
    rec.strG5Head = "累計";
    const char* ytd[3] = {"91113", "91114", "91115"};
    for (int r = 0; r < 3; ++r) FormatPayExtra(ytd[r], st, -1, 1, rec.G5[r].strTitle, rec.G5[r].strValue);
  }
  int law[4];
  GetLaborLawFlags(law, employee, 1);
  mark11 = mark11 && law[2];
  mark13 = mark13 && law[3];
  if (law[2] || law[3]) {
    rec.nGroup6 = 1;
    if (mark11) rec.G6[0] = leave11;
    if (law[2]) FormatPayCell(0, "99003", st, rec.G6[1].strTitle, rec.G6[1].strValue, nullptr);
    if (mark13) rec.G6[2] = leave13;
    if (law[3]) FormatPayCell(0, "99004", st, rec.G6[3].strTitle, rec.G6[3].strValue, nullptr);
  }
  PrintOutA4YOKO(cmn, rec);
  ReleaseStaffData();
}
