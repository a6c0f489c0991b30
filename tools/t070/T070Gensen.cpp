// The distribution's withholding slip: one employee's row of the open
// year-end list, the year-end data, address, master and company records
// turned into the objects of GENSEN by the rules of the slip's editions
// (the layouts change in 2007, 2020, 2023 and 2025).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClT070Proc.h"
#include "ClTblAcr.h"
#include "SlipNdatRow.h"
#include "TblRecords.h"
#include "WithholdingSlip.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// Put into yes/no cells. An unmarked cell gets no object at all, so nothing is written for "off".
const char* const kGensenMark = "◯";

// Indexed directly by a loan's kind, so the order is fixed: 4 gives 震 and 8 gives 住(特特). The table
// has 17 entries, and the place that reads it checks for 0 to 16 first.
const char* const kGensenLoanKinds[] = {"",         "住",         "認",         "増",         "震",
                                        "住(特)",   "認(特)",     "増(特)",     "住(特特)",   "認(特特)",
                                        "震(特特)", "住(特特特)", "認(特特特)", "震(特特特)", "住(特家)",
                                        "認(特家)", "震(特家)"};

// The amount goes unconverted into CY's int64, which counts ten-thousandths, so v must already be
// in that scale: 10000 stands for 1. The digits argument is the width the caller allows for its
// cell.
CString GensenMoney(int64_t v, short digits) {
  CY c{};
  c.int64 = v;
  CString s;
  CConv().ConvCYtoStr(s, c, digits, 0);
  return s;
}

// The buffer holds a 64-bit long with its sign. The format sets the padding: "%06ld" turns 42 into
// 000042, the default leaves it as 42.
CString GensenInt(long v, const char* format = "%ld") {
  char b[24];
  std::snprintf(b, sizeof b, format, v);
  return b;
}

// Record text may fill its array with no terminator, so strnlen stops the read at the array's
// width. Callers pass sizeof of the field or the known width.
CString GensenFixed(const char* text, size_t width) {
  return CString(std::string(text, strnlen(text, width)).c_str());
}

// m must be 1 to 12 because it indexes the table. February follows the full Gregorian rule: 29
// days in 2000 and 2024, 28 in 1900 and 2025.
int GensenLastDay(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// The objects of one slip in the order written; full at the form's count.
class GensenFields {
 public:
  // The capacity must equal the object count of the form being filled, since the array handed to
  // the form is sized with the same number.
  explicit GensenFields(int capacity) : m_capacity(capacity) {}
  void Add(const char* name, const CString& text) {
    // Once full, further objects are dropped without an error, so the cells added last are lost
    // first. This limit is also what keeps the final copy into the object array within bounds.
    if (static_cast<int>(m_names.size()) >= m_capacity) return;
    // Names and texts grow in step, so one index addresses both halves of an object.
    m_names.emplace_back(name);
    m_texts.push_back(text);
  }
  void Add(const std::string& name, const CString& text) { Add(name.c_str(), text); }
  size_t Size() const { return m_names.size(); }
  const CString& Name(size_t i) const { return m_names[i]; }
  const CString& Text(size_t i) const { return m_texts[i]; }

 private:
  int m_capacity;
  std::vector<CString> m_names, m_texts;
};

// The year-end record as the slip reads it; when it could not be read, the
// list row's columns of it (the rest zeros).
StNDATINFO GensenRecord(const StSLIPNDATROW& row, const StNDATINFO& nd, bool read) {
  // A record that was read is returned unchanged; the list row does not override its values.
  if (read) return nd;
  // The caller has zeroed nd except for the employee id, so whatever is not copied below stays
  // zero, names and remarks included.
  StNDATINFO r = nd;
  r.ZeihyoType = row.ZeihyoType;
  r.NenchoType = row.Adjusted;
  r.TotalPayTotal = row.PayTotal;
  r.ShinkokushoTeishutsuYN = row.ShinkokuYN;
  r.PayIncomeKojogoKin = row.KojogoKin;
  r.TotalShahoKin = row.ShahoKin;
  r.SinkokuShahoKin = row.SinkokuShaho;
  r.ShokiboKyosaiKin = row.ShokiboKyosai;
  r.HaiguushaType = row.HaiguushaType;
  r.HaiguushaTokubetuKojoKin = row.HaiguushaTokubetsu;
  r.FuyoTokuteiCount = row.FuyoTokutei;
  r.DokyoTokushoTokuteiCount = row.TokushoTokutei;
  r.FuyoDokyoRoshinCount = row.FuyoDokyoRoshin;
  r.DokyoTokushoDokyoRosinCount = row.TokushoDokyoRoshin;
  r.FuyoNotDokyoRosinCount = row.FuyoRojinOther;
  r.DokyoTokushoNotDokyoRosinCount = row.TokushoRojinOther;
  r.FuyoIppanCount = row.FuyoIppan;
  r.DokyoTokushoIppanCount = row.TokushoIppan;
  r.DokyoTokushoNenshoCount = row.TokushoNensho;
  r.ShogaiTokubetsuCount = row.DokyoTokusho;
  r.ShogaiIppanCount = row.ShogaiIppan;
  r.NenshoCount = row.Nensho;
  r.HouseKojoKin = row.HouseKojo;
  r.HouseLoanKojoKanoKin = row.HouseKojo2;
  r.MiseinenYN = row.MiseinenYN;
  r.GaikokujinYN = row.GaikokujinYN;
  r.ShiboTaishokuYN = row.ShiboTaishokuYN;
  r.SaigaishaYN = row.SaigaishaYN;
  r.HonninKubunKafuYN = row.KafuSub;
  r.HonninKubunKinroGakuseiYN = row.KinroGakuseiYN;
  r.HonninKubunShogaiIppanYN = row.ShogaiKind;
  return r;
}

// Fills the layout group into a cell name: "D%d11201" with group 3 becomes D311201. The format
// must hold exactly one %d.
std::string GensenId(const char* format, int group) {
  char b[16];
  std::snprintf(b, sizeof b, format, group);
  return b;
}

}  // namespace

// Turns a closing date (yyyymmdd) into the pay period that ends on it. A month-end closing takes
// the calendar month: 20250331 starts on 20250301. Otherwise the period starts the day after the
// same day of the previous month: 20250320 starts on 20250221.
void ClT070Proc::GetPeriodOfClosingDate(long closing, long* from, long* to) {
  const int y = static_cast<int>(closing / 10000), m = static_cast<int>(closing / 100 % 100),
            d = static_cast<int>(closing % 100);
  *to = closing;
  // A closing date of 0 ends here with a start of 0, which keeps the month from indexing outside
  // the table of days.
  if (m < 1 || m > 12) {
    *from = 0;
    return;
  }
  // Month end is judged by the real length of the month, so the 28th closes February 2025 but not
  // February 2024.
  if (d >= GensenLastDay(y, m)) {
    *from = y * 10000L + m * 100L + 1;
    return;
  }
  // January reaches back into December of the year before: 20250115 starts on 20241216.
  const int py = m == 1 ? y - 1 : y, pm = m == 1 ? 12 : m - 1;
  // With closing 20250330 the next day is 31, which February lacks, so the start becomes 20250301.
  const int pd = d + 1;
  // A day that the month before lacks starts the period on this month's 1st.
  if (pd > GensenLastDay(py, pm))
    *from = y * 10000L + m * 100L + 1;
  else
    *from = py * 10000L + pm * 100L + pd;
}

// Returns the closing date of a pay month (yyyymm) as yyyymmdd, 0 when none is set, or a negative
// error code. The group's calendar for the year comes first and the group's general closing day is
// the fallback. The month must be 1 to 12, since it indexes the twelve dates.
long ClT070Proc::ClosingDateOfMonth(long group, long ym) const {
  const long year = ym / 100, month = ym % 100;
  StPCLDINFO cal{};
  long rows = 0;
  // -10028 is let through so that a group without a calendar reaches the fallback; other negative
  // codes end the look-up.
  if (long r = ClGyomuMgr::Instance()->GetPcldInfo(&cal, group, year, &rows); r < 0 && r != -10028) return r;
  if (rows > 0) {
    const DATE dates[12] = {cal.CloseDate1, cal.CloseDate2, cal.CloseDate3,  cal.CloseDate4,
                            cal.CloseDate5, cal.CloseDate6, cal.CloseDate7,  cal.CloseDate8,
                            cal.CloseDate9, cal.CloseDate10, cal.CloseDate11, cal.CloseDate12};
    // A calendar row whose date for this month is blank also falls through to the general closing
    // day.
    if (long ymd = wp::DateToYmd(dates[month - 1]); ymd > 0) return ymd;
  }
  StPCNTINFO cnt{};
  rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetPcntInfo(&cnt, group, &rows); r < 0) return r;
  if (rows <= 0 || cnt.CloseDay <= 0) return 0;
  const int last = GensenLastDay(static_cast<int>(year), static_cast<int>(month));
  // 99 and days beyond the month's length both mean the last day: closing day 31 for 202504 gives
  // 20250430.
  const long day = cnt.CloseDay >= 99 || cnt.CloseDay > last ? last : +cnt.CloseDay;  // a copy: packed
  return ym * 100 + day;
}

// Finds the first and last day of the twelve pay months that make up the year, as yyyymmdd. The
// employee's own pay records supply the edges where they exist, the group's closing dates
// otherwise. An edge with no source stays 0. After a negative return the outputs may be half set
// and must not be used.
long ClT070Proc::HireWindow(int year, int basis, long employee, long group, long* start, long* end) const {
  *start = *end = 0;
  // The basis moves the twelve months. For 2025, basis 1 covers 202412 to 202511, basis 2 covers
  // 202502 to 202601, and other values cover 202501 to 202512.
  long first = year * 100L + 1;
  if (basis == 1) first = (year - 1) * 100L + 12;
  if (basis == 2) first = year * 100L + 2;
  long months[12];
  for (int i = 0; i < 12; ++i) {
    long y = first / 100, m = first % 100 + i;
    // Carries months past December into the next year: 202412 plus 3 gives month 15, which becomes
    // 202503.
    while (m > 12) {
      m -= 12;
      ++y;
    }
    months[i] = y * 100 + m;
  }
  int firstFound = -1, lastFound = -1;
  long firstStart = 0, lastEnd = 0;
  for (int i = 0; i < 12; ++i) {
    StPHEDINFO head{};
    long found = 0;
    if (long r = ClGyomuMgr::Instance()->GetPhedInfo(&head, months[i], employee, &found); r < 0) return r;
    // Months without a pay record are skipped; they are normal for someone who joined or left
    // during the year.
    if (found <= 0) continue;
    if (firstFound < 0) {
      firstFound = i;
      firstStart = wp::DateToYmd(head.PayStartYMD);
    }
    lastFound = i;
    lastEnd = wp::DateToYmd(head.PayEndYMD);
  }
  // A record's start counts only if it belongs to the first of the twelve months. For someone
  // first paid in April, April's start would hide that the hire fell inside the window, so the
  // start is worked out from the group's closing date instead.
  if (firstFound == 0 && firstStart > 0) {
    *start = firstStart;
  } else {
    const long closing = ClosingDateOfMonth(group, months[0]);
    if (closing < 0) return closing;
    long to = 0;
    if (closing > 0) GetPeriodOfClosingDate(closing, start, &to);
  }
  // The same rule at the other end: only a record of the twelfth month may supply the end.
  if (lastFound == 11 && lastEnd > 0) {
    *end = lastEnd;
  } else {
    const long closing = ClosingDateOfMonth(group, months[11]);
    if (closing < 0) return closing;
    *end = closing;
  }
  return 0;
}

// Builds one page: ordinal picks the employee, the records are gathered, the slip's values are
// computed, and the cells are queued and handed to the form. A missing company, employee, list
// row, address or master read stops the slip with an error; a missing year-end record does not.
void ClT070Proc::MakeWithholdingSlip(int year, long ordinal, long, long, const std::vector<uint8_t>& selection) {
  // Leaves the text with the message manager and the error code with the print manager. The method
  // returns nothing, so this is how the caller learns of a failure.
  auto fail = [](const char* text) {
    ClMsgMgr::Instance()->SetDtlMsg(text);
    ClPrnMgr::Instance()->SetErrCode(-10450);
  };
  // Kept in the member because the company's address, name and telephone are written near the end.
  if (ClGyomuMgr::Instance()->GetCompInfo(&m_comp) != 0) return fail("会社情報の取得に失敗しました。");
  const bool y2025 = year >= 2025;
  const int group = GetYearEndFieldGroup(year);
  // The 2025 form holds more objects. This number sizes both the field list and the array given to
  // the form, so the two cannot disagree.
  const int capacity = y2025 ? 138 : 115;
  std::vector<StFLAGINFO> parts(4);
  const char* const partNames[] = {"Data", "Frame", "Data2", "Frame2"};
  // Flags in the order of partNames. Before 2025 Data and Frame are on; from 2025 Data, Data2 and
  // Frame2 are on and Frame is off.
  const int shown[] = {1, y2025 ? 0 : 1, y2025 ? 1 : 0, y2025 ? 1 : 0};
  for (int i = 0; i < 4; ++i) {
    parts[i].strName = partNames[i];
    parts[i].nFlag = shown[i];
  }
  long index = -1;
  // ordinal counts selected rows from 1, not list positions: with the selection 0, 1, 1 the
  // ordinal 2 gives index 2.
  for (long i = 0, n = 0; i < static_cast<long>(selection.size()); ++i)
    if (selection[i] && ++n == ordinal) {
      index = i;
      break;
    }
  if (ordinal <= 0 || index < 0) return fail("印刷対象社員がいません。");
  StSLIPNDATROW row{};
  if (GetYearEndRow(&row, index) != 0) return fail("印刷データの取得に失敗しました。");
  // A year-end record that cannot be read reads as zeros; the slip goes on.
  StNDATINFO nd{};
  // Year and employee are the search key and must be set before the call, which fills the same
  // record.
  nd.NenchoYY = row.Year;
  nd.ShainID = row.ShainID;
  long ndStatus = ClTblAcr::Instance()->SearchNdatInfo(&nd);
  if (ndStatus <= 0) {
    // Clears anything a failed search may have left. The employee id is put back because the
    // master look-up below takes it from nd.
    std::memset(&nd, 0, sizeof nd);
    nd.ShainID = row.ShainID;
    ndStatus = ndStatus < 0 ? ndStatus : -10028;
  } else {
    ndStatus = 0;
  }
  StADDNINFO addr{};
  if (ClGyomuMgr::Instance()->GetAdditionalInfo(addr, row.ShainID) != 0)
    return fail("社員住所情報の取得に失敗しました。");
  StSHEDINFO shed{};
  long shedRows = 0;
  // Only an error stops the slip here; a master that is not found leaves zeros.
  if (ClGyomuMgr::Instance()->GetShedInfo(&shed, nd.ShainID, &shedRows) < 0)
    return fail("印刷データの取得に失敗しました。");

  // Hire or retirement within the year's pay window, when it was read.
  calc::SlipMaster master;
  master.sex = shed.Sex;
  // If the window cannot be determined, the hire and leaving dates are not handed over, since
  // there would be nothing to compare them with.
  if (HireWindow(year, nd.NenchoPayType, row.ShainID, shed.GroupID, &master.windowStart, &master.windowEnd) == 0) {
    master.hired = wp::DateToYmd(row.NyushaYMD);
    master.left = wp::DateToYmd(row.TaishokuYMD);
  }
  // Decides the values and the "shown" flags in one place; the code below mostly maps them to cell
  // names. The list row stands in when the year-end record was not read.
  const calc::WithholdingSlip v = calc::ComputeWithholdingSlip(GensenRecord(row, nd, ndStatus == 0), year, master);

  GensenFields f(capacity);
  auto g = [group](const char* format) { return GensenId(format, group); };
  const int Q = row.ZeihyoType;
  const bool adjusted = v.adjusted;
  const bool declared = v.declaration;
  // Judged from nd rather than the list row, because the cell it guards takes its amount from nd.
  const bool recordAdjusted = calc::SlipAdjusted(nd.NenchoType, nd.ZeihyoType, nd.TotalPayTotal);

  f.Add("D310101", GensenFixed(addr.Address1, sizeof addr.Address1));
  f.Add("D310102", GensenFixed(addr.Address2, sizeof addr.Address2));
  f.Add("D310201", GensenInt(row.ShainID, "%06ld"));
  f.Add("D310501", GensenFixed(row.NameKana, sizeof row.NameKana));
  // Status 0 means no title to look up. A failed look-up merely leaves the cell out.
  if (row.Status != 0) {
    StYAKUINFO yaku{};
    long rows = 0;
    if (ClGyomuMgr::Instance()->GetYakuInfo(&yaku, row.Status, &rows) == 0 && rows > 0)
      f.Add("D310401", GensenFixed(yaku.YakuName, sizeof yaku.YakuName));
  }
  f.Add("D310601", GensenFixed(row.Name, sizeof row.Name));
  const CString kind = GensenFixed(row.KindText, sizeof row.KindText);
  // Longer text goes to a separate cell; only one of the two is written.
  f.Add(kind.GetLength() > 10 ? "D310702" : "D310701", kind);
  f.Add("D310801", GensenMoney(row.PayTotal, 11));
  if (adjusted) {
    f.Add("D310901", GensenMoney(v.income, 11));
    f.Add("D311001", GensenMoney(row.KojoTotal, 11));
  }
  // One cell, two sources: the year's tax after adjustment, otherwise the income tax of the list
  // row.
  f.Add("D311101", GensenMoney(adjusted ? row.YearTax : row.IncomeTax, 11));

  // Spouse marks and deduction: the layout before 2020 has the spouse
  // categories and the special deduction alone.
  if (year < 2020) {
    // With Q at 2 the marks need the declaration, and the first mark uses a neighbouring cell.
    // Other values of Q print none.
    if (Q == 1 || (Q == 2 && declared)) {
      if (v.spouseListed) f.Add(Q == 1 ? "D311201" : "D311202", kGensenMark);
      if (v.spouseListedElderly) f.Add("D311203", kGensenMark);
    }
    if (adjusted) f.Add("D311301", GensenMoney(v.spouseSpecialDeduction, 7));
  } else {
    if (v.spouseMain) f.Add(g("D%d11201"), kGensenMark);
    if (v.spouseSecondary) f.Add(g("D%d11202"), kGensenMark);
    if (v.spouseElderly) f.Add(g("D%d11203"), kGensenMark);
    if (v.spouseDeductionShown) f.Add(g("D%d11301"), GensenMoney(v.spouseDeduction, 7));
  }
  // Dependant counts.
  auto count = [&](const char* format, long n) {
    // A zero count adds no object, leaving the cell blank instead of showing 0.
    if (n != 0) f.Add(g(format), GensenInt(n));
  };
  // Q picks the set of cells. The co-resident elderly count has a cell only in the first set, so
  // it is not printed for Q at 2.
  if (Q == 1) {
    count("D%d11401", v.specified);
    count("D%d11403", v.elderlyCoResident);
    count("D%d11404", v.elderly);
    count("D%d11406", v.general);
  } else if (Q == 2 && declared) {
    count("D%d11402", v.specified);
    count("D%d11405", v.elderly);
    count("D%d11407", v.general);
  }
  if (y2025) {
    // Both cells show the same number; the flags decide which column it appears in.
    if (v.relativesShown) count("D%d11408", v.relatives);
    if (v.relativesSecondaryShown) count("D%d11409", v.relatives);
  }
  // Disabled counts: 特別, of which living with the employee, その他.
  if (v.countsShown) {
    count("D%d11601", v.specialDisabled);
    count("D%d11603", v.specialCoResident);
    count("D%d11602", v.otherDisabled);
  }
  if (v.nonResident > 0) f.Add(g("D%d11701"), GensenInt(v.nonResident, "%d"));
  // Social insurance.
  f.Add(g("D%d11802"), GensenMoney(v.smallEnterprise, 9));
  f.Add(g("D%d11801"), GensenMoney(v.socialInsurance, 10));
  if (adjusted) {
    f.Add(g("D%d11901"), GensenMoney(row.SeihoKojo, 7));
    f.Add(g("D%d12001"), GensenMoney(row.SonpoKojo, 7));
    f.Add("D312101", GensenMoney(v.houseLoanDeduction, 7));
    // This amount has no counterpart in the list row, so it is printed only when the year-end
    // record itself counts as adjusted.
    if (y2025 && recordAdjusted) f.Add(g("D%d18201"), GensenMoney(nd.TokuteiTokubetsuKojoKin, 9));
  }
  f.Add("D312201", GensenFixed(nd.TekiyouH28, sizeof nd.TekiyouH28));
  if (adjusted) {
    f.Add("D312501", GensenMoney(row.KaigoIryo, 11));
    f.Add("D312601", GensenMoney(row.NenkinNew, 11));
    f.Add("D312301", GensenMoney(row.SeihoNew, 11));
    f.Add("D312401", GensenMoney(row.SeihoOld, 11));
    f.Add("D312701", GensenMoney(row.NenkinOld, 11));
    // Housing-loan entries: the form has room for two; the count says all.
    for (long n = 0; n < v.houseLoansListed; ++n) {
      // The entry number is part of the cell name: entry 0 gives D313001, entry 1 gives D313101. A
      // third entry would produce D313201, the name used below for the spouse's income, so the
      // limit of two matters for more than space.
      const calc::WithholdingSlip::HouseLoan& loan = v.loans[n];
      short ey = 0, em = 0, ed = 0, era = 0;
      if (loan.start > 0) CConvYmd().ConvWareki(loan.start, &ey, &em, &ed, &era);
      char id[16];
      std::snprintf(id, sizeof id, "D313%ld01", n);
      // Without a start date the three date cells are still added, but as empty text.
      f.Add(id, loan.start > 0 ? GensenInt(ey, "%d") : CString());
      std::snprintf(id, sizeof id, "D313%ld02", n);
      f.Add(id, loan.start > 0 ? GensenInt(em, "%d") : CString());
      std::snprintf(id, sizeof id, "D313%ld03", n);
      f.Add(id, loan.start > 0 ? GensenInt(ed, "%d") : CString());
      std::snprintf(id, sizeof id, "D313%ld04", n);
      // A kind outside the table prints as blank instead of reading past its end.
      f.Add(id, loan.kind >= 0 && loan.kind <= 16 ? kGensenLoanKinds[loan.kind] : "");
      if (loan.balanceShown) {
        std::snprintf(id, sizeof id, "D313%ld05", n);
        f.Add(id, GensenMoney(loan.balance, 11));
      }
    }
    if (v.houseLoans > 0) {
      // The total number of loans, which may be larger than the number of entries listed above.
      f.Add("D312801", GensenInt(v.houseLoans, "%d"));
      if (v.houseLoanPossibleShown) f.Add("D312901", GensenMoney(v.houseLoanPossible, 11));
    }
  }
  // The persons of the slip.
  f.Add("D314001", GensenFixed(nd.HaiguushaNameKana, sizeof nd.HaiguushaNameKana));
  f.Add("D314002", GensenFixed(nd.HaiguushaName, sizeof nd.HaiguushaName));
  if (nd.HaiguushaHikyojuKubun == 1) f.Add("D314003", kGensenMark);
  // Points into nd's fixed arrays without owning them, so nd must outlive the tables. width bounds
  // the read of both name and kana.
  struct Person {
    const char *name, *kana;
    size_t width;
    int32_t code;
  };
  const Person deps[4] = {{nd.KojoTaishoName1, nd.KojoTaishoNameKana1, 31, nd.KojoTaishoHikyojuKubun1},
                          {nd.KojoTaishoName2, nd.KojoTaishoNameKana2, 31, nd.KojoTaishoHikyojuKubun2},
                          {nd.KojoTaishoName3, nd.KojoTaishoNameKana3, 31, nd.KojoTaishoHikyojuKubun3},
                          {nd.KojoTaishoName4, nd.KojoTaishoNameKana4, 31, nd.KojoTaishoHikyojuKubun4}};
  const Person young[4] = {{nd.Under16Name1, nd.Under16NameKana1, 31, nd.Under16HikyojuKubun1},
                           {nd.Under16Name2, nd.Under16NameKana2, 31, nd.Under16HikyojuKubun2},
                           {nd.Under16Name3, nd.Under16NameKana3, 31, nd.Under16HikyojuKubun3},
                           {nd.Under16Name4, nd.Under16NameKana4, 31, nd.Under16HikyojuKubun4}};
  char id[16];
  for (int i = 0; i < 4; ++i) {
    // Numbered from 1 because D3140 belongs to the spouse: the first dependant uses D314101 to
    // D314103.
    std::snprintf(id, sizeof id, "D314%d01", i + 1);
    f.Add(id, GensenFixed(deps[i].kana, deps[i].width));
    std::snprintf(id, sizeof id, "D314%d02", i + 1);
    f.Add(id, GensenFixed(deps[i].name, deps[i].width));
    if (deps[i].code != 0) {
      std::snprintf(id, sizeof id, "D314%d03", i + 1);
      // Until 2022 any nonzero code is a plain mark; from 2023 the code itself is printed with two
      // digits, so 1 becomes 01.
      f.Add(id, year < 2023 ? CString(kGensenMark) : GensenInt(deps[i].code, "%02ld"));
    }
  }
  for (int i = 0; i < 4; ++i) {
    std::snprintf(id, sizeof id, "D315%d01", i + 1);
    f.Add(id, GensenFixed(young[i].kana, young[i].width));
    std::snprintf(id, sizeof id, "D315%d02", i + 1);
    f.Add(id, GensenFixed(young[i].name, young[i].width));
    // Unlike the dependants above, only code 1 counts here, and it stays a mark in every edition.
    if (young[i].code == 1) {
      std::snprintf(id, sizeof id, "D315%d03", i + 1);
      f.Add(id, kGensenMark);
    }
  }
  if (year < 2020 ? adjusted : v.spouseIncomeShown) f.Add("D313201", GensenMoney(row.HaiguushaIncome, 11));
  if (adjusted) {
    // These two amounts moved to other cells in 2020; the year picks the name and the value stays
    // the same.
    f.Add(year < 2020 ? "D313301" : "D313302", GensenMoney(row.KokuminNenkin, 11));
    f.Add(year < 2020 ? "D313401" : "D313402", GensenMoney(row.ChokiSonpo, 11));
    // A deduction of none is written as a literal 0, so that it differs from a cell left blank.
    if (v.basicDeductionShown) f.Add("D313303", v.basicDeductionNone ? CString("0") : GensenMoney(v.basicDeduction, 8));
    if (year >= 2020 && nd.ChoseiKojoTeishutsuYN == 1) f.Add("D313403", GensenMoney(nd.ShotokuChoseiKojoKin, 8));
  }
  // Adds the mark only when the condition holds; like the counts, a false condition leaves no
  // object.
  auto mark = [&](bool on, const char* name) {
    if (on) f.Add(name, kGensenMark);
  };
  if (v.anyColumn) {
    count("D%d11501", v.under16);
    mark(v.minor, "D316101");
    if (year < 2020) {
      // The form before 2020 marks the employee on 甲 with the declaration.
      if (!v.column2 && declared) {
        mark(v.selfSpecialDisabled, "D316601");
        mark(v.selfDisabled, "D316602");
        mark(v.widow, "D316701");
        mark(v.specialWidow, "D316702");
        mark(v.widower, "D316801");
        mark(v.workingStudent, "D316901");
      }
      mark(v.column2, "D316501");
    } else {
      // From 2020 the employee's own marks no longer depend on the column or the declaration. Some
      // cell names are reused with another meaning: D316702 was the special widow and is now the
      // single parent, D316801 was the widower and is now the working student.
      mark(v.column2, "D316501");
      mark(v.selfSpecialDisabled, "D316601");
      mark(v.selfDisabled, "D316602");
      mark(v.widow, "D316701");
      mark(v.singleParent, "D316702");
      mark(v.workingStudent, "D316801");
    }
  }
  mark(v.foreigner, "D316201");
  mark(v.diedInService, "D316301");
  mark(v.disaster, "D316401");
  if (v.change != calc::WithholdingSlip::kNone) {
    // Leaving and any other change have separate mark cells but share the three date cells.
    f.Add(v.change == calc::WithholdingSlip::kLeft ? "D317002" : "D317001", kGensenMark);
    short ey = 0, em = 0, ed = 0, era = 0;
    CConvYmd().ConvWareki(v.changeDate, &ey, &em, &ed, &era);
    f.Add("D317003", GensenInt(ey, "%d"));
    f.Add("D317004", GensenInt(em, "%d"));
    f.Add("D317005", GensenInt(ed, "%d"));
  }
  // A blank birth date leaves out the era and all three date cells.
  if (const long birth = wp::DateToYmd(row.BirthYMD); birth > 0) {
    short ey = 0, em = 0, ed = 0, era = 0;
    CConvYmd().ConvWareki(birth, &ey, &em, &ed, &era);
    if (year < 2020) {
      // The era table numbers 明治 1 to 平成 4: the form's four columns.
      static const char* const kMarks[] = {"D317101", "D317102", "D317103", "D317104"};
      // The range check protects the index: era 3 marks D317103, and an era outside 1 to 4 gets no
      // mark.
      if (era >= 1 && era <= 4) f.Add(kMarks[era - 1], kGensenMark);
    } else {
      CString text;
      CConvYmd().ConvWareki(text, birth, 3);
      // Cuts the era from the front of the formatted text, so the length 4 depends on format 3.
      f.Add("D317108", text.Left(4));
    }
    f.Add("D317105", GensenInt(ey, "%d"));
    f.Add("D317106", GensenInt(em, "%d"));
    f.Add("D317107", GensenInt(ed, "%d"));
  }
  f.Add("D317301", GensenFixed(m_comp.CompanyAddress1, sizeof m_comp.CompanyAddress1));
  f.Add("D317302", GensenFixed(m_comp.CompanyAddress2, sizeof m_comp.CompanyAddress2));
  f.Add("D317401", GensenFixed(m_comp.CompanyName, sizeof m_comp.CompanyName));
  f.Add("D317402", GensenFixed(m_comp.CompanyTel, sizeof m_comp.CompanyTel));
  {
    CString era;
    // The heading's year is named by its last day, so 2019 counts as 令和 although it began in 平成.
    // The fixed cut below depends on format 8.
    CConvYmd().ConvWareki(era, year * 10000L + 1231, 8);
    f.Add("HED31", era.Mid(4, 2));
  }

  // Sized to the full capacity rather than to the cells used, because the form is given that
  // count; the unused tail stays empty.
  std::vector<StOBJINFO> objects(static_cast<size_t>(capacity));
  for (size_t i = 0; i < f.Size(); ++i) {
    objects[i].strName = f.Name(i);
    objects[i].strValue = f.Text(i);
  }
  StFORMINFO page{};
  page.nFlagCount = 4;
  page.nObjCount = capacity;
  // The page only borrows parts and objects, which live until this method returns.
  page.pFlag = parts.data();
  page.pObj = objects.data();
  SetFormData(page);
}
