// The "315" withholding-slip record of each employee of a municipality in
// the salary-payment report: one line of comma-separated fields whose
// number and order go by the year. Personal numbers go in only while the
// store is unlocked, each logged, and leave memory once written.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClK090BatchRows.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "ClXmlDom.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/K090EltaxProcs.h"
#include "WithholdingSlip.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

constexpr int64_t kK090RcYen = 10000;  // currency units of one yen

std::string K090RcAmount(int64_t currency) { return std::to_string(currency / kK090RcYen); }

std::string K090RcNoCommas(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ','), s.end());
  return s;
}

// Full width into a buffer of `size` bytes, as the record's fields are.
std::string K090RcWide(const std::string& s, int size) {
  std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
  CConv().ConvToFullWidth(s.c_str(), buffer.data(), size);
  return buffer.data();
}

std::string K090RcTwo(long n) {
  char s[16];
  std::snprintf(s, sizeof s, "%02ld", n);
  return s;
}

// Era year, month and day of a yyyymmdd date.
void K090RcParts(long ymd, std::vector<std::string>* f) {
  short yy = 0, mm = 0, dd = 0, era = 0;
  CConvYmd().ConvWareki(static_cast<LONG>(ymd), &yy, &mm, &dd, &era);
  f->push_back(K090RcTwo(yy));
  f->push_back(K090RcTwo(mm));
  f->push_back(K090RcTwo(dd));
}

// The record's own era code of a birth date, from the era cache's number
// (1 明治 ... 5 令和): the national standard's 明治 3, 大正 2, 昭和 1,
// 平成 4, 令和 5.
const char* K090RcEraCode(short era) {
  switch (era) {
    case 3: return "1";
    case 4: return "4";
    case 1: return "3";
    case 5: return "5";
    default: return "2";
  }
}

// The table's own bind items of the named columns: each at its place in
// the table's record.
std::vector<ZAMBINDINFO> K090RcBind(const char* table, const std::vector<const char*>& columns) {
  const dacr::TableDef* t = dacr::FindTable(table);
  std::vector<ZAMBINDINFO> out;
  for (const char* name : columns)
    for (uint32_t i = 0; t && i < t->columnCount; ++i)
      if (std::strcmp(t->columns[i].name, name) == 0) {
        out.push_back(t->bind[i]);
        break;
      }
  return out;
}

// Every row of a reader's call into `out`, each record cleared first; only
// the bound columns are filled. 0 or the data accessor's code.
template <class Record>
long K090RcReadAll(const std::string& call, const std::vector<ZAMBINDINFO>& bind, std::vector<Record>* out) {
  out->clear();
  ClDataAcr acr;
  long n = 0;
  const unsigned long cols = static_cast<unsigned long>(bind.size());
  long r = acr.CreateRecordset(1, call.c_str(), const_cast<ZAMBINDINFO*>(bind.data()), cols,
                               static_cast<long>(8 * cols), &n);
  if (r < 0) return r;
  out->resize(static_cast<size_t>(n));
  if (n > 0 && (r = acr.GetRecordData(static_cast<long>(sizeof(Record)), reinterpret_cast<char*>(out->data()), n)) < 0)
    return r;
  return 0;
}

// The first row of a reader's call into its record, cleared first.
template <class Record>
long K090RcReadNamed(const std::string& call, const std::vector<ZAMBINDINFO>& bind, Record* rec, long* rows) {
  std::memset(static_cast<void*>(rec), 0, sizeof *rec);
  std::vector<Record> all;
  const long r = K090RcReadAll(call, bind, &all);
  *rows = r < 0 ? 0 : static_cast<long>(all.size());
  if (r < 0) return r;
  if (!all.empty()) *rec = all.front();
  return 0;
}

// The employee's master and year-end row with the columns the record
// takes, each through its kept statement (an employee a call).
long K090RcShed(long shainId, StSHEDINFO* shed, long* rows) {
  K090EltaxRegisterProcedures();
  static const std::vector<ZAMBINDINFO> bind = K090RcBind("SHEDT", K090EltaxShedColumns());
  return K090RcReadNamed("{call kwen_sp_K090_GetEltaxShed(" + std::to_string(shainId) + ")}", bind, shed, rows);
}

long K090RcNdat(long year, long shainId, StNDATINFO* ndat, long* rows) {
  K090EltaxRegisterProcedures();
  static const std::vector<ZAMBINDINFO> bind = K090RcBind("NDATT", K090EltaxNdatColumns());
  return K090RcReadNamed(
      "{call kwen_sp_K090_GetEltaxNdat(" + std::to_string(year) + ", " + std::to_string(shainId) + ")}", bind, ndat,
      rows);
}

long K090RcYm(long ym, long n) {
  const long months = ym / 100 * 12 + (ym % 100 - 1) + n;
  return months / 12 * 100 + months % 12 + 1;
}

// The masters, year-end rows and pay headers of a batch of employees, by
// the three readers' calls; the headers' months named after their fixed
// arguments, fourteen (fewer asked repeat the last).
long K090RcReadBatch(const std::string& shedCall, const std::string& ndatCall, const std::vector<ZAMBINDINFO>& ndatBind,
                     const std::string& headCall, long firstYM, long months, std::vector<StSHEDINFO>* sheds,
                     std::vector<StNDATINFO>* ndats, std::vector<ClK090Proc::IdPayHead>* heads) {
  K090EltaxRegisterProcedures();
  static const std::vector<ZAMBINDINFO> shedBind = K090RcBind("SHEDT", K090EltaxShedColumns());
  static const std::vector<ZAMBINDINFO> headBind = [] {
    std::vector<ZAMBINDINFO> b{{0, DBTYPE_I4, 4}, {0, DBTYPE_I4, 4}, {0, DBTYPE_DATE, 8}, {0, DBTYPE_DATE, 8}};
    ClDataAcr::SetBindInfo(b.data(), static_cast<unsigned long>(b.size()));
    return b;
  }();
  if (long r = K090RcReadAll(shedCall, shedBind, sheds); r < 0) return r;
  if (long r = K090RcReadAll(ndatCall, ndatBind, ndats); r < 0) return r;
  std::string call = headCall;
  for (long i = 0; i < 14; ++i) call += ", " + std::to_string(K090RcYm(firstYM, std::min(i, months - 1)));
  return K090RcReadAll(call + ")}", headBind, heads);
}

}  // namespace

long ClK090Proc::ReadHouteiRows(long year, long from, long to, long firstYM, long months,
                                std::vector<StSHEDINFO>* sheds, std::vector<StNDATINFO>* ndats,
                                std::vector<IdPayHead>* heads) {
  K090EltaxRegisterProcedures();
  static const std::vector<ZAMBINDINFO> ndatBind = K090RcBind("NDATT", K090HouteiNdatColumns());
  const std::string range = std::to_string(from) + ", " + std::to_string(to);
  return K090RcReadBatch("{call kwen_sp_K090_GetHouteiSheds(" + range + ")}",
                         "{call kwen_sp_K090_GetHouteiNdats(" + std::to_string(year) + ", " + range + ")}", ndatBind,
                         "{call kwen_sp_K090_GetHouteiPayHeads(" + range, firstYM, months, sheds, ndats, heads);
}

long ClK090SalaryPaymentReport::ReadEltaxRows(long year, long pref, long area, long from, long toPref, long toArea,
                                              long to, std::vector<StSHEDINFO>* sheds, std::vector<StNDATINFO>* ndats,
                                              std::vector<ClK090Proc::IdPayHead>* heads) {
  K090EltaxRegisterProcedures();
  static const std::vector<ZAMBINDINFO> ndatBind = K090RcBind("NDATT", K090EltaxNdatColumns());
  // Inside one municipality pair the index gives id order: no sort.
  const bool onePair = pref == toPref && area == toArea;
  const std::string name = std::string("{call kwen_sp_K090_GetEltax") + (onePair ? "" : "Span");
  std::string args = std::to_string(year) + ", " + std::to_string(pref) + ", " + std::to_string(area) + ", " +
                     std::to_string(from);
  if (!onePair) args += ", " + std::to_string(toPref) + ", " + std::to_string(toArea);
  args += ", " + std::to_string(to);
  // The months from December before the year to January after it: any
  // pay period of the year lies in them.
  return K090RcReadBatch(name + "Sheds(" + args + ")}", name + "Ndats(" + args + ")}", ndatBind,
                         name + "PayHeads(" + args, (year - 1) * 100 + 12, 14, sheds, ndats, heads);
}

K090BatchRows ClK090SalaryPaymentReport::EltaxBatchRows(long year, const K090EltaxRows& kept) {
  // A batch may span files: bounded by its first and last employees'
  // municipality pairs and ids, the list's own order.
  return K090BatchRows([year, &kept](const std::vector<int32_t>& ids, size_t first, size_t count, auto* sheds,
                                     auto* ndats, auto* heads) {
    auto pairOf = [&](size_t k) {
      const auto row = std::upper_bound(kept.first.begin(), kept.first.end(), k) - kept.first.begin() - 1;
      return kept.pairs[static_cast<size_t>(row)];
    };
    const auto [pref, area] = pairOf(first);
    const auto [toPref, toArea] = pairOf(first + count - 1);
    return ReadEltaxRows(year, pref, area, ids[first], toPref, toArea, ids[first + count - 1], sheds, ndats, heads);
  });
}

long ClK090SalaryPaymentReport::ReadEltaxAreas(long year, std::vector<StAREAINFO>* areas) {
  K090EltaxRegisterProcedures();
  static const std::vector<ZAMBINDINFO> bind = K090RcBind("AREAT", K090EltaxAreaColumns());
  return K090RcReadAll("{call kwen_sp_K090_GetEltaxAreas(" + std::to_string(year) + ")}", bind, areas);
}

long ClK090SalaryPaymentReport::ReadEltaxShed(long shainId, StSHEDINFO* shed, long* rows) {
  return K090RcShed(shainId, shed, rows);
}

long ClK090SalaryPaymentReport::ReadEltaxNdat(long year, long shainId, StNDATINFO* ndat, long* rows) {
  return K090RcNdat(year, shainId, ndat, rows);
}

void ClK090Proc::ReadCompanyNumberRow(StMNHTINFO* h) {
  if (m_keepPositions && m_companyNumberRow.size() == sizeof *h) {
    std::memcpy(static_cast<void*>(h), m_companyNumberRow.data(), sizeof *h);
    return;
  }
  *h = StMNHTINFO{};
  h->ShainID = 0, h->DispOrder = 0, h->PeriodEnd = 99991231;
  ClTblAcr::Instance()->SearchMnhtInfo(h);
  if (m_keepPositions) m_companyNumberRow.assign(reinterpret_cast<const char*>(h), sizeof *h);
}

ClK090Proc::KeptLookups::KeptLookups(ClK090Proc* p) : proc(p) {
  proc->m_positionNames.clear();
  proc->m_groupCloses.clear();
  proc->m_keepPositions = true;
}

ClK090Proc::KeptLookups::~KeptLookups() {
  proc->m_keepPositions = false;
  proc->m_positionNames.clear();
  proc->m_groupCloses.clear();
  std::fill(proc->m_companyNumberRow.begin(), proc->m_companyNumberRow.end(), '\0');
  proc->m_companyNumberRow.clear();
}

long ClK090Proc::ReadPositionName(long code, std::string* name) {
  if (m_keepPositions)
    if (auto it = m_positionNames.find(code); it != m_positionNames.end()) {
      *name = it->second;
      return 0;
    }
  StYAKUINFO yaku{};
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetYakuInfo(&yaku, code, &rows); r != 0) return r;
  *name = yaku.YakuName;
  if (m_keepPositions) m_positionNames[code] = *name;
  return 0;
}

long ClK090SalaryPaymentReport::MakeShainRecords(CXMLDOMElement* parent, CXMLDOMElement* element, short indent,
                                                 StNCNTINFO ncnt, StCOMPINFO comp, const StAREAINFO* area,
                                                 K090BatchRows& rows, const std::vector<int32_t>& listed,
                                                 size_t first, size_t count) {
  ClXmlDom* xml = Xml();
  if (!xml || !parent || !element) return -10000;
  const StAREAINFO noArea{};
  auto failed = [](long r) {
    ClCSBridgeMgr::Instance()->SendMessageToCloud(r, 0, "", "");
    return r;
  };
  for (size_t k = first; k < first + count; ++k) {
    StSHEDINFO shed{};
    StNDATINFO ndat{};
    std::vector<ClK090Proc::PayHead> heads;
    bool known = false;
    long r = rows.Of(listed, k, &shed, &ndat, &heads, &known);
    std::string record;
    if (r >= 0) r = MakeShainRecord(ncnt, comp, area ? *area : noArea, listed[k], shed, known, ndat, &heads, &record);
    if (r < 0) return failed(r);
    try {
      xml->CreateElement(parent, "ABP00200", element, indent, 1);
      xml->SetText(element, record.c_str());
      xml->AddNewLine(parent);
      xml->ReleaseElement(element);
    } catch (...) {
      ClK090Proc::WipeText(&record);
      char detail[64];
      std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", __LINE__, "K090Proc");
      ClMsgMgr::Instance()->SetDtlMsg(detail);
      std::snprintf(detail, sizeof detail, "LINE: %d MODULE: %s", __LINE__, "K090Proc");
      ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, detail);
      return -10070;
    }
    ClK090Proc::WipeText(&record);
  }
  return 0;
}

long ClK090SalaryPaymentReport::MakeShainRecord(const StNCNTINFO& ncnt, const StCOMPINFO& comp,
                                                const StAREAINFO& area, long shainId, std::string* record) {
  StSHEDINFO shed{};
  StNDATINFO ndat{};
  long shedRows = 0, rows = 0;
  if (long r = K090RcShed(shainId, &shed, &shedRows); r < 0) return r;
  if (long r = K090RcNdat(ncnt.CurrentAdjustYear, shainId, &ndat, &rows); r < 0) return r;
  return MakeShainRecord(ncnt, comp, area, shainId, shed, shedRows > 0, ndat, nullptr, record);
}

long ClK090SalaryPaymentReport::MakeShainRecord(const StNCNTINFO& ncnt, const StCOMPINFO& comp,
                                                const StAREAINFO& area, long shainId, const StSHEDINFO& shed,
                                                bool known, const StNDATINFO& ndat,
                                                const std::vector<ClK090Proc::PayHead>* heads, std::string* record) {
  ClGyomuMgr* gm = ClGyomuMgr::Instance();
  const long year = ncnt.CurrentAdjustYear;
  std::string position;
  if (long r = m_proc.ReadPositionName(shed.Status, &position); r < 0) return r;

  long from = 0, to = 0;
  {
    StNDATINFO period = ndat;
    period.ShainID = static_cast<int32_t>(shainId);
    if (heads) m_proc.CalcPayPeriod(&from, &to, &ncnt, &period, shed, known, *heads);
    else m_proc.CalcPayPeriod(&from, &to, &ncnt, &period, shed, known);
  }
  const calc::WithholdingSlip v = calc::ComputeWithholdingSlip(
      ndat, year, {from, to, wp::DateToYmd(shed.NyushaYMD), wp::DateToYmd(shed.TaishokuYMD), shed.Sex});
  const long Z = ndat.ZeihyoType, N = ndat.NenchoType;
  const bool T = v.adjusted;
  const bool S = v.declared;
  const bool unlocked = ClNumMgr::Instance()->GetAuthFlg() == 1 && year >= 2016;
  auto num = [](long n) { return std::to_string(n); };
  std::vector<std::string> f;
  f.reserve(150);
  auto put = [&](const std::string& s) { f.push_back(s); };
  auto blank = [&](int n) {
    for (int k = 0; k < n; ++k) f.emplace_back();
  };
  auto amountIf = [&](bool cond, int64_t cy) { put(cond ? K090RcAmount(cy) : std::string()); };
  // The number stored under a GUID, logged when written; empty (and not
  // logged) when the store is locked or holds none.
  auto number = [&](const char* guid, long event, const char* member) {
    std::string n = unlocked ? ClK090Proc::StoredNumber(guid) : std::string();
    if (!n.empty()) ClK090Proc::LogNumberRead(event, shed, member);
    return n;
  };

  // 1 to 11: the payer and the year.
  put("315");
  blank(2);
  put(K090RcWide(K090RcNoCommas(comp.CompanyAddress1) + K090RcNoCommas(comp.CompanyAddress2), 256));
  put(K090RcNoCommas(K090RcWide(comp.CompanyName, 256)));
  put(K090RcNoCommas(comp.CompanyTel));
  blank(3);
  put("0");
  {
    short yy = 0, mm = 0, dd = 0, era = 0;
    CConvYmd().ConvWareki(static_cast<LONG>(year * 10000 + 1231), &yy, &mm, &dd, &era);
    put(K090RcTwo(yy));
  }
  // 12 to 16: the employee.
  put(K090RcWide(K090RcNoCommas(shed.Address1) + K090RcNoCommas(shed.Address2), 256));
  put("0");
  put(K090RcNoCommas(K090RcWide(shed.Name, 256)));
  put(K090RcWide(K090RcNoCommas(position), 256));
  {
    std::string kind = ndat.NenchoPayKind;
    if (kind.empty()) kind = shed.ShainType >= 1 && shed.ShainType <= 3 ? "役員報酬" : "給与・賞与";
    put(K090RcNoCommas(ClK090Proc::CutBytes(K090RcWide(kind, 256), 20)));
  }
  // 17 to 22: pay, income, deductions, tax.
  put(K090RcAmount(ndat.TotalPayTotal));
  blank(1);
  amountIf(T, v.income);
  amountIf(T, ndat.IncomeKojoKinTotal);
  put(K090RcAmount(T ? ndat.KakuteiYearTaxKin : ndat.TotalncomeTax));
  put("0");
  // 23 to 25: the spouse.
  if (year < 2018) {
    put(Z == 1 && v.spouseListed ? "1" : Z == 1 ? "2" : S && v.spouseListed ? "3" : "4");
    put(v.spouseListedElderly && (Z == 1 || S) ? "1" : "0");
    amountIf(T, v.spouseSpecialDeduction);
  } else {
    // "2": column 1 with a known kind that is no deduction spouse, or past
    // the income limit; an inconsistent kind (-1) is neither.
    const long KT = ndat.HaiguushaKojoType;
    const int64_t HI = ndat.HonninIncomeKin;
    auto among = [KT](std::initializer_list<long> set) { return std::find(set.begin(), set.end(), KT) != set.end(); };
    const bool none = Z == 1 && ((N == 1 && (among({0, 2, 4}) || HI > 10000000 * kK090RcYen)) ||
                                 (N == 0 && (among({0, 3, 4}) || HI > 9000000 * kK090RcYen)));
    put(v.spouseMain ? "1" : none ? "2" : v.spouseSecondary ? "3" : "4");
    put(v.spouseElderly ? "1" : "0");
    amountIf(v.spouseDeductionShown, v.spouseDeduction);
  }
  // 26 to 35: dependants.
  put(Z == 1 ? num(v.specified) : "");
  put(S ? num(v.specified) : "");
  put(Z == 1 ? num(v.elderly) : "");
  put(Z == 1 ? num(v.elderlyCoResident) : "");
  put(S ? num(v.elderly) : "");
  put(Z == 1 ? num(v.general) : "");
  put(S ? num(v.general) : "");
  if (v.countsShown) {
    put(num(v.specialDisabled));
    put(num(v.specialCoResident));
    put(num(v.otherDisabled));
  } else {
    blank(3);
  }
  // 36 to 43: insurance, housing loan, spouse's income.
  put(K090RcAmount(v.socialInsurance));
  put(K090RcAmount(v.smallEnterprise));
  amountIf(T, ndat.SeihoKoJoKin);
  amountIf(T, ndat.SonpoKojoKin);
  amountIf(v.houseLoanByStart, v.houseLoanDeduction);
  amountIf(T, ndat.KojinNenkinKin);
  amountIf(year < 2018 ? T : v.spouseIncomeShown, ndat.HaiguushaIncomeKin);
  amountIf(T, ndat.ChokiSonpo);
  // 44 to 59: birth and the employee's kinds.
  if (const long birth = wp::DateToYmd(shed.BirthYMD); birth != 0) {
    short yy = 0, mm = 0, dd = 0, era = 0;
    CConvYmd().ConvWareki(static_cast<LONG>(birth), &yy, &mm, &dd, &era);
    put(K090RcEraCode(era));
    put(K090RcTwo(yy));
    put(K090RcTwo(mm));
    put(K090RcTwo(dd));
  } else {
    blank(4);
  }
  blank(1);
  auto mark = [&](bool on) { put(on ? "1" : "0"); };
  mark(v.minor);
  mark(v.column2);
  mark(v.selfSpecialDisabled);
  mark(v.selfDisabled);
  put(num(ndat.HonninKubunRonenshaYN));
  if (v.reformedWidowMarks) {
    mark(v.anyColumn && v.widow);
    blank(1);
  } else {
    // 寡婦 1, or 2 for 特別の寡婦; then 寡夫.
    put(v.column1 && v.widow ? "1" : v.column1 && v.specialWidow ? "2" : "0");
    mark(v.column1 && v.widower);
  }
  mark(v.workingStudent);
  mark(v.diedInService);
  mark(v.disaster);
  mark(v.foreigner);
  // 60 to 63: joined or left in the year.
  if (v.change == calc::WithholdingSlip::kNone) {
    put("0");
    blank(3);
  } else {
    put(v.change == calc::WithholdingSlip::kLeft ? "2" : "1");
    K090RcParts(v.changeDate, &f);
  }
  // 64 to 73: the previous employer.
  if (ndat.ZenshokuPayKinTotal != 0 || ndat.ZenshokuShahoKinTotal != 0 || ndat.ZenshokuIncomeTaxTotal != 0) {
    std::string line1, line2, name;
    long left = 0;
    ClTblAcr* acr = ClTblAcr::Instance();
    const long order = acr->GetHistoryMaxOrder(shainId, 1020);
    HGLOBAL block = nullptr;
    long items = 0;
    if (order > 0 && acr->GetOneSsimInfo(&block, &items, shainId, 1020, order) == 0 && items > 0 && block) {
      const auto* item = static_cast<const StSSIMINFO*>(GlobalLock(block));
      for (long k = 0; item && k < items; ++k) {
        // Texts of the history are at most 40 bytes here, cut whole.
        if (item[k].DiscreteNo == 1020032) line1 = ClK090Proc::CutBytes(item[k].TextValue1, 40);
        else if (item[k].DiscreteNo == 1020033) line2 = ClK090Proc::CutBytes(item[k].TextValue1, 40);
        else if (item[k].DiscreteNo == 1020030) name = ClK090Proc::CutBytes(item[k].TextValue1, 40);
        else if (item[k].DiscreteNo == 1020015) left = wp::DateToYmd(item[k].DateValue1);
      }
      GlobalUnlock(block);
    }
    if (block) GlobalFree(block);
    put(K090RcWide(K090RcNoCommas(ClK090Proc::CutBytes(line1 + line2, 81)), 256));
    put("0");
    put(K090RcWide(K090RcNoCommas(name), 256));
    put(K090RcAmount(ndat.ZenshokuPayKinTotal));
    put(K090RcAmount(ndat.ZenshokuIncomeTaxTotal));
    put(K090RcAmount(ndat.ZenshokuShahoKinTotal));
    blank(1);
    if (left != 0) K090RcParts(left, &f);
    else blank(3);
  } else {
    blank(1);
    put("0");
    blank(8);
  }
  // 74 to 85: the housing loan; a balance past the field's 8 digits empty.
  const calc::WithholdingSlip::HouseLoan &first = v.loans[0], &second = v.loans[1];
  auto parts = [&](long ymd) {
    if (ymd != 0) K090RcParts(ymd, &f);
    else blank(3);
  };
  auto balance = [&](int64_t cy) {
    const std::string b = K090RcAmount(cy);
    put(b.size() > 8 ? "" : b);
  };
  parts(T ? first.start : 0);
  if (!T) {
    put("0");
    blank(8);
  } else {
    put(num(v.houseLoans));
    amountIf(v.houseLoanPossibleShown, v.houseLoanPossible);
    put(ClK090Proc::HouseKindCode(first.kind));
    balance(first.balance);
    parts(second.start);
    put(ClK090Proc::HouseKindCode(second.kind));
    balance(second.balance);
  }
  // 86: the remarks, at most 600 bytes ending at a whole character.
  {
    char buffer[2048] = "";
    CConv().ConvToFullWidth(K090RcNoCommas(ndat.TekiyouH28).c_str(), buffer, sizeof buffer);
    const std::string remarks = ClK090Proc::CutBytes(buffer, 600);
    if (!remarks.empty() && year >= 2024) {
      for (const char* mark : {" 配偶者 ", "　配偶者　", " 扶養親族 ", "　扶養親族　", " 特定親族 ", "　特定親族　"})
        if (remarks.find(mark) != std::string::npos) {
          char line[128];
          std::snprintf(line, sizeof line, "社員コード：%06d　氏名：%s\n", shed.ShainID, shed.Name);
          m_remarks += line;
          break;
        }
    }
    put(remarks);
  }
  // 87 to 93.
  amountIf(T, ndat.NewSeihoKin);
  amountIf(T, ndat.SeihoKin);
  amountIf(T, ndat.KaigoIryoKin);
  amountIf(T, ndat.NewKojinNenkinKin);
  put(num(v.under16));
  amountIf(T, ndat.KokuminNenkinHoken);
  put(v.nonResident > 0 ? num(v.nonResident) : "");
  // 94, 95: the corporate and the employee's own number.
  if (year >= 2016) {
    StMNHTINFO h{};
    m_proc.ReadCompanyNumberRow(&h);
    std::string corporate;
    if (!h.GUID[0] && h.Reserve1[0]) {
      corporate = h.Reserve1;
    } else if (h.GUID[0] && !h.Reserve1[0] && ClNumMgr::Instance()->GetAuthFlg() == 1) {
      char buffer[15] = "";
      ClNumMgr::Instance()->GetMyNum(h.GUID, buffer);
      corporate = buffer;
      std::fill(std::begin(buffer), std::end(buffer), '\0');
    }
    if (!corporate.empty()) ClMnLogMgr::Instance()->InsertMnLogData(8090, 25604, 5, 0, 0);
    put(corporate);
    ClK090Proc::WipeText(&corporate);
  } else {
    blank(1);
  }
  {
    std::string own;
    if (unlocked) {
      StMNHTINFO h{};
      h.ShainID = static_cast<int32_t>(shainId), h.DispOrder = 0, h.PeriodEnd = 99991231;
      ClTblAcr::Instance()->SearchMnhtInfo(&h);
      own = number(h.GUID, 25602, nullptr);
    }
    put(own);
    ClK090Proc::WipeText(&own);
  }
  // 96 to 131: the spouse, the dependants and those under 16.
  put(K090RcWide(ndat.HaiguushaNameKana, 31));
  put(K090RcWide(ndat.HaiguushaName, 31));
  put(K090RcTwo(ndat.HaiguushaHikyojuKubun));
  put(number(ndat.HaiguushaGUID, 25603, ndat.HaiguushaName));
  const struct {
    const char *kana, *name;
    int32_t away;
    const char* guid;
  } people[] = {
      {ndat.KojoTaishoNameKana1, ndat.KojoTaishoName1, ndat.KojoTaishoHikyojuKubun1, ndat.KojoTaishoGUID1},
      {ndat.KojoTaishoNameKana2, ndat.KojoTaishoName2, ndat.KojoTaishoHikyojuKubun2, ndat.KojoTaishoGUID2},
      {ndat.KojoTaishoNameKana3, ndat.KojoTaishoName3, ndat.KojoTaishoHikyojuKubun3, ndat.KojoTaishoGUID3},
      {ndat.KojoTaishoNameKana4, ndat.KojoTaishoName4, ndat.KojoTaishoHikyojuKubun4, ndat.KojoTaishoGUID4},
      {ndat.Under16NameKana1, ndat.Under16Name1, ndat.Under16HikyojuKubun1, ndat.Under16GUID1},
      {ndat.Under16NameKana2, ndat.Under16Name2, ndat.Under16HikyojuKubun2, ndat.Under16GUID2},
      {ndat.Under16NameKana3, ndat.Under16Name3, ndat.Under16HikyojuKubun3, ndat.Under16GUID3},
      {ndat.Under16NameKana4, ndat.Under16Name4, ndat.Under16HikyojuKubun4, ndat.Under16GUID4}};
  for (const auto& p : people) {
    put(K090RcWide(p.kana, 31));
    put(K090RcWide(p.name, 31));
    put(K090RcTwo(p.away));
    put(number(p.guid, 25603, p.name));
  }
  // 132, 133: the numbers of dependants 5 and later after their labels.
  if (unlocked) {
    void* block = nullptr;
    long familyRows = 0;
    if (long r = gm->GetFamilyInfo(block, familyRows, shed.ShainID); r < 0) {
      for (std::string& s : f) ClK090Proc::WipeText(&s);
      return r;
    }
    std::string texts[2];
    long label = ndat.Under16GUIDhaitoku[0] ? 1 : 0;
    const char* older[] = {ndat.KojoTaishoGUID5, ndat.KojoTaishoGUID6, ndat.KojoTaishoGUID7, ndat.KojoTaishoGUID8,
                           ndat.KojoTaishoGUID9};
    const char* younger[] = {ndat.Under16GUID5, ndat.Under16GUID6, ndat.Under16GUID7};
    auto walk = [&](const char* g, std::string* text) {
      if (!g[0]) return;
      if (std::strcmp(g, "{NameOnly}") != 0) {
        char buffer[15] = "";
        ClNumMgr::Instance()->GetMyNum(g, buffer);
        if (buffer[0]) {
          *text += std::string(ClK090Proc::LaterNumberLabel(label)) + buffer + " ";
          ClK090Proc::LogNumberRead(25603, shed, ClK090Proc::FamilyNameOf(g, block, familyRows).c_str());
        }
        std::fill(std::begin(buffer), std::end(buffer), '\0');
      }
      ++label;
    };
    for (const char* g : older) walk(g, &texts[0]);
    for (const char* g : younger) walk(g, &texts[1]);
    if (block) GlobalFree(static_cast<HGLOBAL>(block));
    put(K090RcWide(texts[0], 201));
    put(K090RcWide(texts[1], 201));
    ClK090Proc::WipeText(&texts[0]);
    ClK090Proc::WipeText(&texts[1]);
  } else {
    blank(2);
  }
  // 134 to 143.
  put(num(shed.HutuuChyousyu));
  put("0");
  put("0");
  put(K090RcNoCommas(K090RcWide(shed.NameKana, 256)));
  {
    char id[16];
    std::snprintf(id, sizeof id, "%06d", ndat.ShainID);
    put(id);
  }
  put(num(static_cast<long>(ndat.SokatsuhyoGlobalAreaCode) * 10000 + ndat.SokatsuhyoLocalAreaCode));
  put(area.SpecialLevyNo);
  amountIf(v.basicDeductionShown, v.basicDeduction);
  amountIf(year >= 2020 && T && ndat.ChoseiKojoTeishutsuYN == 1, ndat.ShotokuChoseiKojoKin);
  if (v.reformedWidowMarks) mark(v.anyColumn && v.singleParent);
  else blank(1);
  // 144 to 146, from 2025: specific relatives.
  if (year >= 2025) {
    put(v.relativesShown ? num(v.relatives) : "");
    put(v.relativesSecondaryShown ? num(v.relatives) : "");
    amountIf(v.relativesShown && T, ndat.TokuteiTokubetsuKojoKin);
  }

  record->clear();
  for (size_t k = 0; k < f.size(); ++k) {
    if (k) *record += ',';
    *record += f[k];
    ClK090Proc::WipeText(&f[k]);
  }
  return 0;
}
