// The withholding slip HSZ062 of one employee in the e-Tax file, and the
// checks every employee of the selection goes through first: refused
// characters in the texts the slip carries, and the running pay and tax
// totals of the summary when all employees' slips are filed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClK090FormWriter.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClLogMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "WithholdingSlip.h"
#include "StSHUYINFOEX.h"
#include "k090/EfilingSchema.h"
#include "win/oledate.h"
#include "win/globalmem.h"
#include "wlib/convymd.h"

namespace {

// A count above 99 (before 2020: above 9) written as that cap.
long K090SlipCapped(long year, long n) {
  // Below the cap a count passes unchanged. With 12 dependants, 2019 gives 9 and 2020 gives 12.
  const long cap = year >= 2020 ? 99 : 9;
  return n > cap ? cap : n;
}

// The personal number stored under guid, when the user gave the
// company's password; empty otherwise. The caller wipes it after use.
std::string K090SlipNumber(const StK090ROWDISPDATA& row, const char* guid) {
  // Without MyNumAuth 2 the number store is not read at all, so callers can treat an empty result
  // as nothing to write and nothing to log.
  return row.MyNumAuth == 2 ? ClK090Proc::StoredNumber(guid) : std::string();
}

}  // namespace

// A null or empty guid gives an empty string without a lookup, so callers may pass the guid of an
// unused dependant slot as it is. The local buffer is zeroed once the string has its copy, which
// leaves the returned string for the caller to clear with WipeText.
std::string ClK090Proc::StoredNumber(const char* guid) {
  if (!guid || !guid[0]) return "";
  char number[15] = "";
  ClNumMgr::Instance()->GetMyNum(guid, number);
  std::string s = number;
  std::memset(number, 0, sizeof number);
  return s;
}

// The log entry is built up before it is inserted, so the order of the SetArray calls is the order
// of its values: employee number, employee name, then the family member. A null member means the
// employee's own number was read, and that value is left out. The slip uses event 25602 for the
// employee and 25603 for a family member.
void ClK090Proc::LogNumberRead(long event, const StSHEDINFO& shed, const char* member) {
  ClMnLogMgr* log = ClMnLogMgr::Instance();
  log->SetArray(static_cast<long>(shed.ShainID));
  log->SetArray(shed.Name);
  if (member) log->SetArray(member);
  log->InsertMnLogData(8090, event, 5, 0, 0);
}

// The characters are overwritten before clear(), because clear() only sets the length to zero and
// leaves the old digits in the string's memory.
void ClK090Proc::WipeText(std::string* s) {
  std::fill(s->begin(), s->end(), '\0');
  s->clear();
}

// Turns the stored kind, an index from 0 to 16, into the two-digit code of the form: 1 gives "01",
// 5 gives "11" and 16 gives "44". Kind 0 and values out of range give an empty string, never null.
// The order of the table is the meaning of the stored value, so entries must not be moved.
const char* ClK090Proc::HouseKindCode(long kind) {
  static const char* const kinds[] = {"",   "01", "02", "03", "04", "11", "12", "13", "21",
                                      "22", "24", "31", "32", "34", "41", "42", "44"};
  return kind >= 0 && kind <= 16 ? kinds[kind] : "";
}

// The label is counted from 0, so 0 gives （１）. Values out of range are held to the nearest end: -1
// gives （１） and 12 gives （９）.
const char* ClK090Proc::LaterNumberLabel(long label) {
  static const char* const labels[] = {"（１）", "（２）", "（３）", "（４）", "（５）",
                                       "（６）", "（７）", "（８）", "（９）"};
  return labels[label < 0 ? 0 : label < 9 ? label : 8];
}

// The return value is 0 in every case; a refusal shows only in ok and log. ok is set to 0 and
// never to 1, so the caller sets it to 1 before the first employee, and one refusal then stands
// for the whole selection. ok and log may be null.
long ClK090StatutoryReport::CheckSlipEmployee(const StSHEDINFO& shed, const StNDATINFO& ndat, long allSlips, long* ok,
                                              int64_t* slipPay, int64_t* slipTax, std::string* log) {
  std::string msg;
  auto check = [&](const std::string& text, const char* code) {
    if (m_proc.ChkNgChars(0, text.c_str(), code, &msg) == 0) {
      if (log) *log += msg;
      if (ok) *ok = 0;
    }
  };
  check(std::string(shed.Address1) + shed.Address2, "DID00010");
  check(shed.NameKana, "DID00060");
  check(shed.Name, "DID00070");
  // The totals are added even when a text was refused above, so they cover each employee passed
  // in. slipPay and slipTax are used only with allSlips at 1.
  if (allSlips == 1) ClK090Proc::AddGensenTotals(ndat, slipPay, slipTax);
  check(std::string(ndat.Tekiyou1) + ndat.Tekiyou2 + ndat.Tekiyou3 + ndat.Tekiyou4 + ndat.Tekiyou5, "DIS00000");
  return 0;
}

// Writes one HSZ062 element under contents. The early return comes before anything is written;
// after that the method always reaches Close, and a failure is carried in r to the end. Which
// marks, counts and amounts appear is mostly decided by ComputeWithholdingSlip, while this method
// puts them in the element order of the form, so the blocks below must keep their sequence.
long ClK090StatutoryReport::WriteWithholdingSlip(CXMLDOMElement* contents, long n, const StCOMPINFO& comp,
                                                 const StK090ROWDISPDATA& row, const StNCNTINFO& ncnt,
                                                 const StSHEDINFO& shed, const StNDATINFO& ndat, double fileTime,
                                                 const std::vector<ClK090Proc::PayHead>* heads) {
  ClXmlDom* xml = Xml();
  if (!xml) return -10000;
  K090FormWriter w(&m_proc, xml);
  const long year = ncnt.CurrentAdjustYear;
  long from = 0, to = 0;
  // The master given is the employee's when it was found.
  const bool known = shed.ShainID != 0 && shed.ShainID == ndat.ShainID;
  // A null heads takes the overload that does without the list.
  if (heads) m_proc.CalcPayPeriod(&from, &to, &ncnt, &ndat, shed, known, *heads);
  else m_proc.CalcPayPeriod(&from, &to, &ncnt, &ndat, shed, known);
  const calc::WithholdingSlip ws = calc::ComputeWithholdingSlip(
      ndat, year, {from, to, wp::DateToYmd(shed.NyushaYMD), wp::DateToYmd(shed.TaishokuYMD), shed.Sex});
  const bool adjusted = ws.adjusted;
  // These two choose the column that a dependant count goes into. The same number is offered to
  // both places, and each flag is tested by itself.
  const bool col1 = ws.column1, col2Decl = ws.declared;
  long r = 0;
  // The first negative result stays in r and turns the later calls into no-ops, so the code
  // returned at the end is that of the first failure. Plain texts, amounts and counts written
  // through w do not feed r.
  auto typed = [&](CXMLDOMElement* p, const char* tag, const std::string& v, const char* kind, short d) {
    if (r >= 0) r = m_proc.AddTypeElement(p, tag, v.c_str(), kind, d, true);
  };
  auto kubun = [&](CXMLDOMElement* p, const char* tag, const char* v, short d) { typed(p, tag, v, "kubun", d); };
  // Writes 1 for yes and 2 for no, so a mark that does not apply still gets its element.
  auto yes = [&](CXMLDOMElement* p, const char* tag, bool v, short d) { kubun(p, tag, v ? "1" : "2", d); };
  auto wide = [](const std::string& s, size_t bytes) { return K090FormWriter::Wide(s, bytes); };

  xml->AddNewLine(contents);
  // fileTime is an OLE date, counted in days with the time of day as the fraction: 45688.5 is noon
  // on 31 January 2025 and gives "2025-01-31".
  const COleDateTime t(fileTime);
  char day[16], id[32], page[16], soft[64], version[32] = "";
  std::snprintf(day, sizeof day, "%04d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  // n has to differ between the slips of one file, as it makes both the id and the page: 3 gives
  // "HSZ062-3" and page "3".
  std::snprintf(id, sizeof id, "HSZ062-%ld", n);
  std::snprintf(page, sizeof page, "%ld", n);
  ClEnvMgr::Instance()->GetVersion(version);
  std::snprintf(soft, sizeof soft, "Wagemont(%s) Tevarin株式会社", version);
  // Open and the Close at the end belong together at depth 3. Nothing between them may return from
  // the method, or the element would be left unclosed.
  CXMLDOMElement slip = w.Open(contents, "HSZ062", 3);
  xml->SetAttribute(&slip, "VR", efiling::VersionOf(efiling::kHsz062Vr, static_cast<int>(year)));
  xml->SetAttribute(&slip, "id", id);
  xml->SetAttribute(&slip, "page", page);
  xml->SetAttribute(&slip, "sakuseiDay", day);
  xml->SetAttribute(&slip, "sakuseiNM", comp.CompanyName);
  xml->SetAttribute(&slip, "softNM", soft);
  CXMLDOMElement* s = &slip;

  kubun(s, "DIB00000", "0", 4);
  w.Ref(s, "DIC00000", "NENBUN", 4);
  w.Box(s, "DID00000", 4, [&](CXMLDOMElement* p, short d) {
    char code[16];
    // The employee number is padded with zeros to six digits, so 42 becomes "000042".
    std::snprintf(code, sizeof code, "%06d", ndat.ShainID);
    w.Text(p, "DID00010", wide(std::string(shed.Address1) + shed.Address2, 255), d);
    w.Text(p, "DID00020", code, d);
    // The employee's own number is found through the record with DispOrder 0 and the open end date
    // 99991231. h starts zeroed, so a GUID that stays unset is empty, and that leads to an empty
    // number and no DID00030 box.
    if (row.MyNumAuth == 2) {
      StMNHTINFO h{};
      h.ShainID = ndat.ShainID, h.DispOrder = 0, h.PeriodEnd = 99991231;
      ClTblAcr::Instance()->SearchMnhtInfo(&h);
      std::string number = K090SlipNumber(row, h.GUID);
      if (!number.empty()) {
        w.Box(p, "DID00030", d, [&](CXMLDOMElement* q, short e) { w.Text(q, "gen:kojinbango", number, e); });
        // Logged only when a number really went into the slip; the wipe that follows runs in both
        // cases.
        ClK090Proc::LogNumberRead(25602, shed, nullptr);
      }
      ClK090Proc::WipeText(&number);
    }
    // Status 0 means there is no position to look up. The test of r keeps an earlier failure from
    // being overwritten by the result of this read.
    if (shed.Status != 0 && r >= 0) {
      std::string position;
      // Any non-zero result leaves the position out, but only a negative one makes the slip fail,
      // since the last line returns 0 for the rest.
      if (const long y = m_proc.ReadPositionName(shed.Status, &position); y != 0) r = y;
      else w.Text(p, "DID00040", wide(position, 30), d);
    }
    w.Box(p, "DID00050", d, [&](CXMLDOMElement* q, short e) {
      if (shed.NameKana[0]) w.Text(q, "DID00060", wide(shed.NameKana, 0), e);
      w.Text(q, "DID00070", wide(shed.Name, 0), e);
    });
  });
  std::string kind = ndat.NenchoPayKind;
  // An entered pay kind wins. Only an empty one is filled in, with 役員報酬 for ShainType 1 to 3 and
  // 給与・賞与 for the others.
  if (kind.empty()) kind = shed.ShainType >= 1 && shed.ShainType <= 3 ? "役員報酬" : "給与・賞与";
  // A kind made only of spaces is not empty, so it escapes the default above and suppresses the
  // element here.
  if (kind.find_first_not_of(' ') != std::string::npos) w.Text(s, "DIE00000", wide(kind, 20), 4);
  w.Box(s, "DIF00000", 4, [&](CXMLDOMElement* p, short d) { w.Amount0(p, "DIF00020", ndat.TotalPayTotal, d); });
  // Amounts that exist only after the year-end adjustment are left out for an employee who was not
  // adjusted. The same test guards the later deduction amounts.
  if (adjusted) {
    w.Amount0(s, "DIG00000", ws.income, 4);
    w.Amount0(s, "DIH00000", ndat.IncomeKojoKinTotal, 4);
  }
  w.Box(s, "DII00000", 4, [&](CXMLDOMElement* p, short d) {
    // An adjusted slip shows the tax settled for the year, any other the running total of tax.
    w.Amount0(p, "DII00020", adjusted ? ndat.KakuteiYearTaxKin : ndat.TotalncomeTax, d);
  });

  w.Box(s, "DIJ00000", 4, [&](CXMLDOMElement* p, short d) {
    yes(p, "DIJ00010", ws.spouseMain, d);
    yes(p, "DIJ00020", ws.spouseSecondary, d);
    yes(p, "DIJ00030", ws.spouseElderly, d);
  });
  if (ws.spouseDeductionShown) w.Amount0(s, "DIK00000", ws.spouseDeduction, 4);

  // The cap of these two depends on the year, while the general count is held to 99 in every year.
  // For 2019, 12 specified dependants are written as 9 but 12 general ones as 12.
  const long specified = K090SlipCapped(year, ws.specified);
  const long elderAll = K090SlipCapped(year, ws.elderly);
  const long general = std::min<long>(99, ws.general);
  w.Box(s, "DIL00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Box(p, "DIL00010", d, [&](CXMLDOMElement* q, short e) {
      if (col1) w.Count0(q, "DIL00020", specified, e);
      if (col2Decl) w.Count0(q, "DIL00030", specified, e);
    });
    w.Box(p, "DIL00040", d, [&](CXMLDOMElement* q, short e) {
      w.Box(q, "DIL00050", e, [&](CXMLDOMElement* x, short g) {
        // The first count is the part of the elderly dependants who live with the employee, the
        // second all of them.
        if (col1) w.Count0(x, "DIL00060", K090SlipCapped(year, ws.elderlyCoResident), g);
        if (col1) w.Count0(x, "DIL00070", elderAll, g);
      });
      if (col2Decl) w.Count0(q, "DIL00080", elderAll, e);
    });
    w.Box(p, "DIL00090", d, [&](CXMLDOMElement* q, short e) {
      if (col1) w.Count0(q, "DIL00100", general, e);
      if (col2Decl) w.Count0(q, "DIL00110", general, e);
    });
    w.Box(p, "DIL00120", d, [&](CXMLDOMElement* q, short e) {
      const long relatives = std::min<long>(99, ws.relatives);
      // These two places follow flags of their own, not col1 and col2Decl.
      if (ws.relativesShown) w.Count0(q, "DIL00130", relatives, e);
      if (ws.relativesSecondaryShown) w.Count0(q, "DIL00140", relatives, e);
    });
  });
  w.Count0(s, "DIM00000", ws.under16, 4);
  w.Box(s, "DIN00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Box(p, "DIN00010", d, [&](CXMLDOMElement* q, short e) {
      if (ws.countsShown) {
        w.Count0(q, "DIN00020", K090SlipCapped(year, ws.specialCoResident), e);
        w.Count0(q, "DIN00030", K090SlipCapped(year, ws.specialDisabled), e);
      }
    });
    if (ws.countsShown) w.Count0(p, "DIN00040", K090SlipCapped(year, ws.otherDisabled), d);
  });
  w.Count0(s, "DIE10000", ws.nonResident, 4);
  // This element belongs to the form from 2025 on, so earlier years must not write it.
  if (year >= 2025 && adjusted) w.Amount0(s, "DIJ10000", ndat.TokuteiTokubetsuKojoKin, 4);
  w.Box(s, "DIO00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Amount0(p, "DIO00010", ws.smallEnterprise, d);
    w.Amount0(p, "DIO00020", ws.socialInsurance, d);
  });
  if (adjusted) {
    w.Amount0(s, "DIP00000", ndat.SeihoKoJoKin, 4);
    w.Amount0(s, "DIQ00000", ndat.SonpoKojoKin, 4);
  }
  if (ws.houseLoanByStart) w.Amount0(s, "DIR00000", ws.houseLoanDeduction, 4);
  std::string remarks;
  // Up to 2015 the remarks are joined from separate parts, with one space between those that are
  // filled: "A", "" and "B" give "A B". From 2016 they come from the single text TekiyouH28.
  if (year < 2016) {
    for (const char* part : {ndat.Tekiyou2, ndat.Tekiyou3, ndat.Tekiyou4, ndat.Tekiyou5}) {
      if (!part[0]) continue;
      if (!remarks.empty()) remarks += ' ';
      remarks += part;
    }
    remarks = wide(remarks, 0);
  } else {
    char buffer[2048] = "";
    CConv().ConvToFullWidth(ndat.TekiyouH28, buffer, sizeof buffer);
    // The cut comes after the conversion, so that the 600 bytes are measured on the full-width
    // text that is written and not on the shorter input.
    remarks = ClK090Proc::CutBytes(buffer, 600);
  }
  w.Text(s, "DIS00000", remarks, 4);
  w.Box(s, "DIT00000", 4, [&](CXMLDOMElement* p, short d) {
    // This leaves only the callback; the DIT00000 box itself is still opened and closed.
    if (!adjusted) return;
    w.Amount0(p, "DIT00010", ndat.NewSeihoKin, d);
    w.Amount0(p, "DIT00020", ndat.SeihoKin, d);
    w.Amount0(p, "DIT00030", ndat.KaigoIryoKin, d);
    w.Amount0(p, "DIT00040", ndat.NewKojinNenkinKin, d);
    w.Amount0(p, "DIT00050", ndat.KojinNenkinKin, d);
  });
  // Writes a date as Japanese era, year, month and day, each number in two digits. 20210315 falls
  // in the third year of 令和 and gives era 5, then 03, 03 and 15. Any era number below 5 is written
  // as 4.
  auto houseDate = [&](CXMLDOMElement* p, const char* tag, long ymd, short d) {
    w.Box(p, tag, d, [&](CXMLDOMElement* q, short e) {
      short yy = 0, mm = 0, dd = 0, era = 0;
      CConvYmd().ConvWareki(static_cast<LONG>(ymd), &yy, &mm, &dd, &era);
      char text[8];
      // The era cache numbers 令和 5.
      w.Text(q, "gen:era", era >= 5 ? "5" : "4", e);
      std::snprintf(text, sizeof text, "%02d", yy);
      w.Text(q, "gen:yy", text, e);
      std::snprintf(text, sizeof text, "%02d", mm);
      w.Text(q, "gen:mm", text, e);
      std::snprintf(text, sizeof text, "%02d", dd);
      w.Text(q, "gen:dd", text, e);
    });
  };
  w.Box(s, "DIU00000", 4, [&](CXMLDOMElement* p, short d) {
    // Without a housing loan the box gets no content, and the loan entries are not looked at.
    if (ws.houseLoans <= 0) return;
    const calc::WithholdingSlip::HouseLoan &first = ws.loans[0], &second = ws.loans[1];
    w.Count0(p, "DIU00010", ws.houseLoans, d);
    // An element only for an amount to tell.
    if (ws.houseLoanPossibleShown && ws.houseLoanPossible > 0) w.Amount0(p, "DIU00020", ws.houseLoanPossible, d);
    houseDate(p, "DIU00030", first.start, d);
    kubun(p, "DIU00040", ClK090Proc::HouseKindCode(first.kind), d);
    if (first.balance > 0) w.Amount0(p, "DIU00050", first.balance, d);
    // houseLoans is the count told in the form, whereas houseLoansListed says how many loans have
    // details to write. At most two are written here.
    if (ws.houseLoansListed > 1) {
      houseDate(p, "DIU00060", second.start, d);
      kubun(p, "DIU00070", ClK090Proc::HouseKindCode(second.kind), d);
      w.Amount0(p, "DIU00080", second.balance, d);
    }
  });
  // The spouse's box depends on the name alone: without one, neither number, reading nor residence
  // mark is written.
  if (ndat.HaiguushaName[0]) {
    w.Box(s, "DIV00000", 4, [&](CXMLDOMElement* p, short d) {
      std::string number = K090SlipNumber(row, ndat.HaiguushaGUID);
      if (!number.empty()) {
        w.Box(p, "DIV00010", d, [&](CXMLDOMElement* q, short e) { w.Text(q, "gen:kojinbango", number, e); });
        ClK090Proc::LogNumberRead(25603, shed, ndat.HaiguushaName);
      }
      ClK090Proc::WipeText(&number);
      if (ndat.HaiguushaNameKana[0]) w.Text(p, "DIV00015", wide(ndat.HaiguushaNameKana, 0), d);
      w.Text(p, "DIV00020", wide(ndat.HaiguushaName, 0), d);
      // Only 0 and 1 have a code here, "00" and "01". Any other stored value leaves the element
      // out.
      if (ndat.HaiguushaHikyojuKubun == 1 || ndat.HaiguushaHikyojuKubun == 0)
        kubun(p, "DIV00030", ndat.HaiguushaHikyojuKubun == 1 ? "01" : "00", d);
    });
  }
  if (ws.spouseIncomeShown) w.Amount0(s, "DIW00000", ndat.HaiguushaIncomeKin, 4);
  if (adjusted) w.Amount0(s, "DIX00000", ndat.KokuminNenkinHoken, 4);
  if (ws.basicDeductionShown) w.Amount0(s, "DIH10000", ws.basicDeduction, 4);
  if (adjusted) w.Amount0(s, "DIY00000", ndat.ChokiSonpo, 4);
  // Needs all three: a year from 2020, a finished adjustment and the declaration marked as handed
  // in.
  if (year >= 2020 && adjusted && ndat.ChoseiKojoTeishutsuYN == 1) w.Amount0(s, "DII10000", ndat.ShotokuChoseiKojoKin, 4);

  // The first four dependants get a box each. The rows only point into ndat, and a slot without a
  // name is skipped, so a gap leaves no empty box.
  const struct {
    const char *name, *kana, *guid;
    int32_t away;
  } deps[] = {{ndat.KojoTaishoName1, ndat.KojoTaishoNameKana1, ndat.KojoTaishoGUID1, ndat.KojoTaishoHikyojuKubun1},
              {ndat.KojoTaishoName2, ndat.KojoTaishoNameKana2, ndat.KojoTaishoGUID2, ndat.KojoTaishoHikyojuKubun2},
              {ndat.KojoTaishoName3, ndat.KojoTaishoNameKana3, ndat.KojoTaishoGUID3, ndat.KojoTaishoHikyojuKubun3},
              {ndat.KojoTaishoName4, ndat.KojoTaishoNameKana4, ndat.KojoTaishoGUID4, ndat.KojoTaishoHikyojuKubun4}};
  for (const auto& dep : deps) {
    if (!dep.name[0]) continue;
    w.Box(s, "DIZ00000", 4, [&](CXMLDOMElement* p, short d) {
      std::string number = K090SlipNumber(row, dep.guid);
      if (!number.empty()) {
        w.Box(p, "DIZ00010", d, [&](CXMLDOMElement* q, short e) { w.Text(q, "gen:kojinbango", number, e); });
        ClK090Proc::LogNumberRead(25603, shed, dep.name);
      }
      ClK090Proc::WipeText(&number);
      if (dep.kana[0]) w.Text(p, "DIZ00015", wide(dep.kana, 0), d);
      w.Text(p, "DIZ00020", wide(dep.name, 0), d);
      char away[16];
      // Unlike the spouse's mark, the stored value is written as it stands in two digits, so 3
      // becomes "03" and codes beyond 0 and 1 pass through.
      std::snprintf(away, sizeof away, "%02d", dep.away);
      kubun(p, "DIZ00030", away, d);
    });
  }
  // These rows carry no guid, because the boxes of the under-16 dependants hold only reading, name
  // and residence mark.
  const struct {
    const char *name, *kana;
    int32_t away;
  } young[] = {{ndat.Under16Name1, ndat.Under16NameKana1, ndat.Under16HikyojuKubun1},
               {ndat.Under16Name2, ndat.Under16NameKana2, ndat.Under16HikyojuKubun2},
               {ndat.Under16Name3, ndat.Under16NameKana3, ndat.Under16HikyojuKubun3},
               {ndat.Under16Name4, ndat.Under16NameKana4, ndat.Under16HikyojuKubun4}};
  for (const auto& y : young) {
    if (!y.name[0]) continue;
    w.Box(s, "DIF10000", 4, [&](CXMLDOMElement* p, short d) {
      if (y.kana[0]) w.Text(p, "DIF10010", wide(y.kana, 0), d);
      w.Text(p, "DIF10020", wide(y.name, 0), d);
      if (y.away == 1 || y.away == 0) kubun(p, "DIF10030", y.away == 1 ? "01" : "00", d);
    });
  }
  if (row.MyNumAuth == 2 && r >= 0) {
    // Dependants 5 to 9: their numbers after labels counted from the
    // first not taken by an under-16 dependant.
    std::string later;
    // An empty guid uses up no label, but a "{NameOnly}" entry or a number that comes back empty
    // does. With the under-16 entry set, a number for dependant 5, "{NameOnly}" for 6 and a number
    // for 7, the text holds （２） and （４） with their numbers.
    long label = ndat.Under16GUIDhaitoku[0] ? 1 : 0;
    const char* guids[] = {ndat.KojoTaishoGUID5, ndat.KojoTaishoGUID6, ndat.KojoTaishoGUID7, ndat.KojoTaishoGUID8,
                           ndat.KojoTaishoGUID9};
    for (const char* g : guids) {
      if (!g[0]) continue;
      if (std::strcmp(g, "{NameOnly}") != 0) {
        std::string number = K090SlipNumber(row, g);
        if (!number.empty()) {
          if (!later.empty()) later += ' ';
          later += std::string(ClK090Proc::LaterNumberLabel(label)) + number;
          void* block = nullptr;
          long rows = 0;
          // The family is read only to find the name for the log. On failure both strings are
          // wiped here, because the break skips the wipe at the end of the loop body; the emptied
          // later also keeps DIG10000 from being written.
          if (const long f = ClGyomuMgr::Instance()->GetFamilyInfo(block, rows, shed.ShainID); f < 0) {
            ClK090Proc::WipeText(&number);
            ClK090Proc::WipeText(&later);
            r = f;
            break;
          }
          const std::string name = ClK090Proc::FamilyNameOf(g, block, rows);
          // The block belongs to this loop once GetFamilyInfo has returned it. It can be freed
          // here because name is a copy.
          if (block) GlobalFree(static_cast<HGLOBAL>(block));
          ClK090Proc::LogNumberRead(25603, shed, name.c_str());
        }
        ClK090Proc::WipeText(&number);
      }
      ++label;
    }
    if (!later.empty()) w.Text(s, "DIG10000", wide(later, 255), 4);
    ClK090Proc::WipeText(&later);
  }

  w.Box(s, "DIA10000", 4, [&](CXMLDOMElement* p, short d) {
    yes(p, "DIA10010", ws.minor, d);
    yes(p, "DIA10020", ws.foreigner, d);
    yes(p, "DIA10030", ws.diedInService, d);
    yes(p, "DIA10040", ws.disaster, d);
    yes(p, "DIA10050", ws.column2, d);
    w.Box(p, "DIA10060", d, [&](CXMLDOMElement* q, short e) {
      yes(q, "DIA10070", ws.selfSpecialDisabled, e);
      yes(q, "DIA10080", ws.selfDisabled, e);
    });
    // The form has either the newer pair of marks or the older three. The newer pair counts in any
    // column, the older marks only in column 1.
    if (ws.reformedWidowMarks) {
      yes(p, "DIA10140", ws.anyColumn && ws.widow, d);
      yes(p, "DIA10150", ws.anyColumn && ws.singleParent, d);
    } else {
      w.Box(p, "DIA10090", d, [&](CXMLDOMElement* q, short e) {
        yes(q, "DIA10100", col1 && ws.widow, e);
        yes(q, "DIA10110", col1 && ws.specialWidow, e);
      });
      yes(p, "DIA10120", col1 && ws.widower, d);
    }
    yes(p, "DIA10130", ws.workingStudent, d);
  });
  // change holds a single value, so at most one of the two is true. With neither, both marks are 2
  // and no date is written.
  const bool retired = ws.change == calc::WithholdingSlip::kLeft, hired = ws.change == calc::WithholdingSlip::kHired;
  w.Box(s, "DIB10000", 4, [&](CXMLDOMElement* p, short d) {
    kubun(p, "DIB10010", hired ? "1" : "2", d);
    kubun(p, "DIB10020", retired ? "1" : "2", d);
    if (retired || hired) typed(p, "DIB10030", std::to_string(ws.changeDate), "yymmdd", d);
  });
  // A date of 0 means no birth date is known, and the element is left out.
  if (const long birth = wp::DateToYmd(shed.BirthYMD)) typed(s, "DIC10000", std::to_string(birth), "yymmdd", 4);
  w.Box(s, "DID10000", 4, [&](CXMLDOMElement* p, short d) {
    w.Ref(p, "DID10010", "NOZEISHA_BANGO", d);
    w.Ref(p, "DID10020", "NOZEISHA_ADR", d);
    w.Ref(p, "DID10030", "NOZEISHA_NM", d);
    w.Ref(p, "DID10040", "NOZEISHA_TEL", d);
  });
  // Reached after a failure too, so that the element is closed before the error code goes back.
  w.Close(contents, &slip, 3);
  return r < 0 ? r : 0;
}

// Finds the number record by its guid and takes the name of the family row whose FamilyNo equals
// that record's DispOrder. The result is empty without a block or a matching row. The block stays
// the caller's to free.
std::string ClK090Proc::FamilyNameOf(const char* guid, void* block, long rows) {
  StMNHTINFO m{};
  std::snprintf(m.GUID, sizeof m.GUID, "%s", guid ? guid : "");
  ClTblAcr::Instance()->SearchMnhtInfoByGUID(&m);
  std::string name;
  if (!block) return name;
  const auto* family = static_cast<const StSHUYINFOEX*>(GlobalLock(static_cast<HGLOBAL>(block)));
  // A failed lock gives a null pointer, which ends the loop before the first row is read.
  for (long i = 0; family && i < rows; ++i)
    if (family[i].FamilyNo == m.DispOrder) {
      name = family[i].Name;
      break;
    }
  // Unlocked before returning, as the caller frees the block next; name already holds its own
  // copy.
  GlobalUnlock(static_cast<HGLOBAL>(block));
  return name;
}
