// The distribution's processing object: period, year list, form catalogue
// and print settings of the print function, and the finishing of each
// employee's PDF through the in-process PDF tool.
#include "ClT070Proc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSlipDataAccess.h"
#include "ClTblAcr.h"
#include "SlipNdatRow.h"
#include "Pagesmith.h"
#include "ClSlipCells.h"
#include "plib/cmncheck.h"
#include "print/PrnMgr.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// Holds the period, form and print settings of a distribution run and turns database records into
// the text fields of pay, bonus and year-end slips. Init or InitSlipFill comes first, as they
// create the data access object without which the list and header reads return -10008.
// LoadPayCounter supplies the pay month and date and SetBonusRound the bonus key and date; list
// reads, titles, tax reductions and premium checks then work from those members. Records read for
// one employee stay in global memory blocks owned by the object. Negative results are errors.
constexpr long kIniError = -10400;

// The print manager reads the catalogue of the id it is set to; the
// distribution borrows it for one read and gives the id back.
class BorrowedPrintId {
 public:
  // The old id is copied into m_saved before SetProgId replaces it; the destructor then restores
  // it on every way out of the scope.
  explicit BorrowedPrintId(const char* id) : m_saved(ClPrnMgr::Instance()->ChohyoID()) {
    ClPrnMgr::Instance()->SetProgId(id);
  }
  ~BorrowedPrintId() { ClPrnMgr::Instance()->SetProgId(m_saved); }
  BorrowedPrintId(const BorrowedPrintId&) = delete;
  BorrowedPrintId& operator=(const BorrowedPrintId&) = delete;

 private:
  CString m_saved;
};

// Clearing the handle makes a second call harmless, so the readers can free their block first
// without checking whether one exists.
void FreeBlock(HGLOBAL* h) {
  if (*h) GlobalFree(*h);
  *h = nullptr;
}

// Drops the day: 20240625 becomes 202406.
long DateYm(DATE d) { return wp::DateToYmd(d) / 100; }

// Record fields may fill their whole width without a terminating zero, so the length is capped at
// the width.
CString Fixed(const char* text, size_t width) { return CString(std::string(text, strnlen(text, width)).c_str()); }

// Wraps a raw value that is already in CY scale, meaning 10000 stands for 1; nothing is multiplied
// here.
CY Cy(int64_t v) {
  CY c{};
  c.int64 = v;
  return c;
}

CString Amount(CY value, short digits) {
  CString s;
  CConv().ConvCYtoStr(s, value, digits, 0);
  return s;
}


}  // namespace

ClT070Proc::ClT070Proc() = default;

ClT070Proc::~ClT070Proc() {
  ReleaseEngine();
  ReleaseStaffData();
  FreeBlock(&m_hItemNames);
  delete m_pAccess;
  FreeBlock(&m_hPrint1);
  FreeBlock(&m_hPrint2);
  FreeBlock(&m_hPayHead);
  FreeBlock(&m_hShed);
  FreeBlock(&m_hBonHead);
  FreeBlock(&m_hBonShikyuSys);
  FreeBlock(&m_hBonKoujyoSys);
}

// A kind outside 0 to 2 gets the key of kind 0, though m_nKind keeps the value passed in.
void ClT070Proc::SetPrintKind(int kind) {
  m_nKind = kind;
  static const char* const kKeys[] = {"T0700", "T0701", "T0702"};
  std::snprintf(m_szPrintKey, sizeof m_szPrintKey, "%.6s", kKeys[kind >= 0 && kind <= 2 ? kind : 0]);
}

// Resets the period and bonus members, then rebuilds the access object, company data, pay counter
// and year list. It can be called again for another kind, since the old access object is deleted
// first. It stops at the first failure and leaves the later parts unset.
long ClT070Proc::Init(int kind) {
  SetPrintKind(kind);
  m_lGroup = m_lPayYM = 0;
  m_dtPayDate = m_dtBonusDate = 0;
  m_strBonusName.Empty();
  m_lBonusKey = m_lBonusSetting = 0;
  delete m_pAccess;
  m_pAccess = new (std::nothrow) ClSlipDataAccess();
  if (!m_pAccess) return -10000;
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&m_comp); r < 0) return r;
  if (long r = LoadPayCounter(); r < 0) return r;
  const long r = MakeYearList();
  return r > 0 ? 0 : r;
}

// A lighter start for filling slips: only the access object and the company data are made ready.
// Print key, pay period and year list stay as they were, so functions that need them must get them
// elsewhere.
long ClT070Proc::InitSlipFill() {
  m_nKind = kPay;
  delete m_pAccess;
  m_pAccess = new (std::nothrow) ClSlipDataAccess();
  if (!m_pAccess) return -10000;
  const long r = ClGyomuMgr::Instance()->GetCompInfo(&m_comp);
  return r < 0 ? r : 0;
}

long ClT070Proc::LoadPayCounter() {
  long group = 0, ym = 0, day = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day); r < 0) return r;
  m_lGroup = group;
  m_lPayYM = ym;
  m_dtPayDate = wp::YmdToDate(day);
  return 0;
}

// Builds the years newest first, so position 0 in a combo is the current year.
long ClT070Proc::MakeYearList() {
  m_years.clear();
  long latest = 0, first = 0, oldest = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first); r < 0) return r;
  if (long r = ClGyomuMgr::Instance()->GetPayPastYear(&oldest); r < 0) return r;
  if (latest < first) return -10017;
  const long current = latest / 100;
  // The distribution starts with 2020: older years are not offered.
  long count = current - oldest + 1;
  // With the current year 2025 and the oldest data from 2018, the count becomes 2025 - 2019 = 6,
  // giving 2025 down to 2020. A current year before 2020 gives zero or less and ends in -27603.
  if (oldest < 2020) count = current - 2019;
  if (count <= 0) return -27603;
  for (long i = 0; i < count; ++i) m_years.push_back(static_cast<int>(current - i));
  return 0;
}

// Returns two staff lists for the current period, read with flag 0 and flag 1. The object keeps
// ownership: callers must not free the handles, and they go stale at the next call, which frees
// both first. Kinds other than pay and bonus succeed with empty lists.
long ClT070Proc::ReadPrintOrderLists(int kind, HGLOBAL* out1, long* count1, HGLOBAL* out2, long* count2) {
  if (!out1 || !count1 || !out2 || !count2) return -10007;
  FreeBlock(&m_hPrint1);
  FreeBlock(&m_hPrint2);
  *out1 = *out2 = nullptr;
  *count1 = *count2 = 0;
  if (kind != kPay && kind != kBonus) return 0;
  if (!m_pAccess) return -10008;
  auto read = [&](HGLOBAL* out, int flag, long* count) {
    return kind == kPay ? m_pAccess->FindS020PrintStaffIdx1(out, m_lGroup, m_lPayYM, flag, count)
                        : m_pAccess->FindR020PrintStaffIdx(out, m_lBonusKey, m_dtBonusDate, flag, count);
  };
  if (long r = read(&m_hPrint1, 0, count1)) return r;
  if (long r = read(&m_hPrint2, 1, count2)) {
    // Both lists or none: when the second read fails, the first is released and its count cleared.
    FreeBlock(&m_hPrint1);
    *count1 = 0;
    return r;
  }
  *out1 = m_hPrint1;
  *out2 = m_hPrint2;
  return 0;
}

long ClT070Proc::ReadPayHeader(long employee, long payYM) {
  FreeBlock(&m_hPayHead);
  if (!m_pAccess) return -10008;
  long n = 0;
  return m_pAccess->ReadS020PhedInfo(&m_hPayHead, employee, payYM, &n);
}

// Stores a copy of one employee's master record for GetEmployee. The old block is freed first, so
// after a failure GetEmployee returns a zeroed record and not the previous employee's.
long ClT070Proc::ReadEmployees(long employee) {
  FreeBlock(&m_hShed);
  StSHEDINFO rec{};
  long n = 0;
  if (long r = ClGyomuMgr::Instance()->GetShedInfo(&rec, employee, &n); r < 0) return r;
  if (n <= 0) return -10450;  // no master: no slip of nobody
  m_hShed = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof rec);
  if (!m_hShed) return -10000;
  std::memcpy(GlobalLock(m_hShed), &rec, sizeof rec);
  GlobalUnlock(m_hShed);
  return 0;
}

// Month and employee id are written into the zeroed block as the search key, and the search works
// directly on the locked block. Only a negative result discards it.
long ClT070Proc::ReadOvertime(long employee, long payYM) {
  FreeBlock(&m_hPayZan);
  m_hPayZan = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StPZANINFO));
  if (!m_hPayZan) return -10000;
  auto* z = static_cast<StPZANINFO*>(GlobalLock(m_hPayZan));
  z->PayYM = static_cast<int32_t>(payYM);
  z->ShainID = static_cast<int32_t>(employee);
  // No row is a month without overtime: the zeroed record stands.
  const long r = ClTblAcr::Instance()->SearchPzanInfo(z);
  GlobalUnlock(m_hPayZan);
  if (r < 0) {
    FreeBlock(&m_hPayZan);
    return r;
  }
  return 0;
}

namespace {
template <class R>
R RecordOf(HGLOBAL h) {
  // Hands out a copy, so the caller's record outlives the block. A null handle gives a zeroed
  // record, which looks the same as an empty one; callers must check the result of the read
  // itself.
  R r{};
  if (!h) return r;
  std::memcpy(&r, GlobalLock(h), sizeof r);
  GlobalUnlock(h);
  return r;
}
}  // namespace

StPHEDINFO ClT070Proc::GetPayHeader() const { return RecordOf<StPHEDINFO>(m_hPayHead); }
StSHEDINFO ClT070Proc::GetEmployee() const { return RecordOf<StSHEDINFO>(m_hShed); }

long ClT070Proc::FindOttoYNStaff(int year, int employee, long* count) {
  if (!count) return -10007;
  if (!m_pAccess) return -10008;
  return m_pAccess->FindA080OttoYNStaff(year, employee, count);
}

// Looks up one bonus of the year's calendar and makes it the current one. Year 2024 and round 3
// give the key 202403 and the third entry.
long ClT070Proc::SetBonusRound(int round, int year) {
  StBCLDINFO cal{};
  if (long r = ClGyomuMgr::Instance()->GetBcldInfo(&cal, year); r < 0) return r;
  m_lBonusKey = static_cast<long>(year) * 100 + round;
  if (m_lBonusKey == 0) return 0;
  m_strBonusName.Empty();
  struct Entry {
    const char* name;
    DATE date;
    int32_t setting;
  };
  const Entry entries[] = {{cal.BonusName1, cal.BonusDate1, cal.BonusSetting1},
                           {cal.BonusName2, cal.BonusDate2, cal.BonusSetting2},
                           {cal.BonusName3, cal.BonusDate3, cal.BonusSetting3},
                           {cal.BonusName4, cal.BonusDate4, cal.BonusSetting4},
                           {cal.BonusName5, cal.BonusDate5, cal.BonusSetting5}};
  // For a round outside 1 to 5 the key is already set and the name emptied, while date and setting
  // keep their earlier values; the result is still 0.
  if (round < 1 || round > 5) return 0;
  const Entry& e = entries[round - 1];
  char name[41];
  // The precision limits the read to the field's width, since the calendar name need not end in a
  // zero; snprintf then limits it to the buffer.
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof cal.BonusName1), e.name);
  m_strBonusName = name;
  m_dtBonusDate = e.date;
  m_lBonusSetting = e.setting;
  return 0;
}

// Sets name and date directly, without the calendar. The bonus key and setting stay untouched.
void ClT070Proc::SetBonusPeriod(const char* name, DATE payDate) {
  m_strBonusName = name ? name : "";
  m_dtBonusDate = payDate;
}

// For a bonus the stored name is the title; for pay it is built from the month. Other kinds leave
// both outputs as the caller passed them.
void ClT070Proc::MakePeriodTitle(CString& title, DATE& date, int kind, int wording) const {
  if (kind == kBonus) {
    title = m_strBonusName;
    date = m_dtBonusDate;
    return;
  }
  if (kind != kPay) return;
  long ym = m_lPayYM;
  // Wording 1 names the month before: 202405 becomes 202404, and 202401 becomes 202312 because
  // January has to step back a year.
  if (wording == 1) ym = ym % 100 == 1 ? (ym / 100 - 1) * 100 + 12 : ym - 1;
  CString text;
  CConvYmd().ConvYMFromSeirekiYM(ym, m_nYearDisplay ? 1 : 0, 8, text);
  // The last four characters of the converted text are cut off and the month is added again,
  // padded to two places, so that the wording can follow it.
  if (text.GetLength() > 4) text = text.Left(text.GetLength() - 4);
  else text.Empty();
  char month[8];
  std::snprintf(month, sizeof month, "%2d", static_cast<int>(ym % 100));
  title = text + month + (wording == 1 ? "月分給与" : "月給与");
  date = m_dtPayDate;
}

// Passing -1 as the number leaves the choice of form to the catalogue, which reports it in number.
// That number is both stored as the layout and returned, so a result above zero is no error.
long ClT070Proc::ReadFormSettings() {
  short number = -1;
  if (long r = ReadFormEntry(&m_form, -1, &number)) return r;
  m_nLayout = number;
  int found = 0;
  if (long r = LoadPrintSettings(m_form, &m_shoshiki, &found); r < 0) return r;
  return number;
}

long ClT070Proc::ReadFormEntry(StChohyoFormInfo* entry, short number, short* outNumber) {
  if (!entry) return -10007;
  BorrowedPrintId id(m_szPrintKey);
  return ClPrnMgr::Instance()->ReadChohyoInfo(entry, number, outNumber);
}

// Starts from an all-zero block, so options not set here are off. The form's own name becomes the
// title, and the page range is a single page with one copy.
long ClT070Proc::SetDefaultShoshiki(const StChohyoFormInfo& entry, StSHOSHIKIINFO* s) {
  if (!s) return -10007;
  std::memset(s, 0, sizeof *s);
  s->nScale = 100;
  s->bKeepAspect = s->bAutoPaper = 1;
  s->bCompanyName = s->bPageNo = 1;
  s->nFirstPage = 1;
  s->nDateMode = 1;
  std::snprintf(s->szTitle, sizeof s->szTitle, "%s", static_cast<const char*>(entry.strName));
  s->pd.SetFromPage(1);
  s->pd.SetToPage(1);
  s->pd.SetMinPage(1);
  s->pd.SetMaxPage(1);
  s->pd.SetCopies(1);
  return 0;
}

long ClT070Proc::LoadPrintSettings(const StChohyoFormInfo& entry, StSHOSHIKIINFO* s, int* found) {
  if (!s) return -10007;
  CString path;
  {
    // The inner scope gives the print id back as soon as the path is known, before the file is
    // opened.
    BorrowedPrintId id(m_szPrintKey);
    path = ClPrnMgr::Instance()->PrnFilePath(entry);
  }
  // Only the settings block at the head of the file is read; a file too
  // short to hold it counts as none.
  StSHOSHIKIINFO read{};
  FILE* f = wp::fopen_win(path, "rb");
  const bool ok = f && std::fread(&read, 1, sizeof read, f) == sizeof read;
  if (f) std::fclose(f);
  if (!ok) {
    if (found) *found = 0;
    return SetDefaultShoshiki(entry, s);
  }
  if (found) *found = 1;
  // The title comes raw from the file, so it is terminated here before anyone uses it as a string.
  read.szTitle[sizeof read.szTitle - 1] = 0;
  // Saved page choices are not carried over whole: printing starts at page 1 with one copy, and
  // the saved last page becomes the maximum.
  read.pd.SetFromPage(1);
  read.pd.SetMinPage(1);
  read.pd.SetMaxPage(read.pd.ToPage());
  read.pd.SetCopies(1);
  *s = read;
  return 0;
}

long ClT070Proc::SaveFormIndex(int layout) {
  StKMNKINFO rec{};
  std::snprintf(rec.PrintID, sizeof rec.PrintID, "%s", m_szPrintKey);
  if (ClGyomuMgr::Instance()->GetPrintMenuInfo(&rec) != 0) {
    ClMsgMgr::Instance()->SetDtlMsg("INDEXキーが読み込めません。");
    return kIniError;
  }
  // An unchanged layout is not written back.
  if (rec.Value20 == layout) return 0;
  rec.Value20 = layout;
  if (ClGyomuMgr::Instance()->UpdatePrintMenuInfo(&rec, 1) != 0) {
    ClMsgMgr::Instance()->SetDtlMsg("INDEXキーが更新できませんでした。");
    return kIniError;
  }
  return 0;
}

// Puts the password on the PDF in place and then writes its document properties. If either step
// fails the file is deleted, so after a negative result the caller must not expect it at that
// path.
long ClT070Proc::SetPdfProperties(const char* callerText, const char* pdfPath, const CString& password) {
  if (!pdfPath || !*pdfPath) return -10007;
  const std::string path = pdfPath;
  const std::string secret(static_cast<const char*>(password), static_cast<size_t>(password.GetLength()));
  if (pagesmith::Result r = pagesmith::Protect(secret, path, path); !r) {
    ClMsgMgr::Instance()->SetDtlMsg(r.detail.c_str());
    DeleteFile(pdfPath);
    return -33019;
  }
  char system[128] = {};
  ClEnvMgr::Instance()->GetSystemName(system);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  pagesmith::Properties p;
  p.path = path;
  // The file is already protected at this point, so the second step is given the same password.
  p.password = secret;
  p.title = static_cast<const char*>(m_form.strName);
  p.author = callerText ? callerText : "";
  p.created = p.modified = stamp;
  p.creator = p.producer = system;
  if (pagesmith::Result r = pagesmith::SetProperties({p}); !r) {
    ClMsgMgr::Instance()->SetDtlMsg(r.detail.c_str());
    DeleteFile(pdfPath);
    return -33015;
  }
  return 0;
}

CY ClT070Proc::GetPayTaxReductionAmount(const StSHEDINFO& m) const {
  CY out{};
  const long payYM = DateYm(m_dtPayDate);
  // The payment date decides whether there is a reduction at all, while the month of pay below
  // decides which slot it comes from. Pay for May 2024 paid in June 2024 passes and uses slots[4].
  if (payYM < 202406 || payYM > 202412) return out;
  const int64_t slots[] = {m.PayTaxReductionKin1, m.PayTaxReductionKin2,  m.PayTaxReductionKin3,
                           m.PayTaxReductionKin4, m.PayTaxReductionKin5,  m.PayTaxReductionKin6,
                           m.PayTaxReductionKin7, m.PayTaxReductionKin8,  m.PayTaxReductionKin9,
                           m.PayTaxReductionKin10, m.PayTaxReductionKin11, m.PayTaxReductionKin12};
  const long ym = m_lPayYM;
  if (m_nLedgerReductionSlots) {
    // The past ledger's months: by the company's year-end pay setting,
    // December 2023 may take December's entry and January 2024 may have none.
    if (ym == 202312) out.int64 = m_comp.NenchoPayType == 1 ? slots[11] : 0;
    else if (ym == 202401) out.int64 = m_comp.NenchoPayType == 2 ? 0 : slots[0];
    else if (ym >= 202402 && ym <= 202412) out.int64 = slots[ym % 100 - 1];
    else if (ym == 202501) out.int64 = slots[0];
    return out;
  }
  // The company keeps no month shift here: December 2023 has no slot and
  // January 2024 is its own.
  if (ym >= 202401 && ym <= 202412) out.int64 = slots[ym % 100 - 1];
  else if (ym == 202501) out.int64 = slots[0];
  return out;
}

CY ClT070Proc::GetBonusTaxReductionAmount(const StSHEDINFO& m) const {
  CY out{};
  const long ym = DateYm(m_dtBonusDate);
  // Two conditions: the payment month must be June to December 2024, and the key must be round 1
  // to 5 of 2024. The second also keeps the index in range: 202403 gives slots[2].
  if (ym < 202406 || ym > 202412 || m_lBonusKey < 202401 || m_lBonusKey > 202405) return out;
  const int64_t slots[] = {m.BonusTaxReductionKin1, m.BonusTaxReductionKin2, m.BonusTaxReductionKin3,
                           m.BonusTaxReductionKin4, m.BonusTaxReductionKin5};
  out.int64 = slots[m_lBonusKey % 100 - 1];
  return out;
}

int ClT070Proc::PayKodomoShienKinApplies() const {
  // The premium of the month itself (1) is first collected on April 2026's
  // pay, the month before's (0) on May's.
  return (m_lPayYM > 202603 && m_comp.ShahoChoshuHoho == 1) || (m_lPayYM > 202604 && m_comp.ShahoChoshuHoho == 0)
             ? 1
             : 0;
}

// Goes by payment date alone, without the company's collection setting that the pay version uses:
// March 2026 gives 0, April 2026 gives 1.
int ClT070Proc::BonusKodomoShienKinApplies() const { return DateYm(m_dtBonusDate) > 202603 ? 1 : 0; }

// Fills what pay and bonus slips share. The PrintYN members of the state work with 0 as yes, so a
// nonzero value leaves the matching field as it was in c.
void ClT070Proc::FillCommonFields(StCMNPRINTFIELD& c, const StSHEDINFO& master, const StPBPRNSTATE& st, int layout,
                                  long employee, const char* name, const char* department, int codeStyle) const {
  c.strTitle = st.strTitle;
  c.nTitleSize = GetNameFontSize(layout, st.strTitle);
  c.strCompany = Fixed(m_comp.CompanyName, sizeof m_comp.CompanyName);
  if (st.nBumonPrintYN == 0) c.strBumon = department ? department : "";
  if (layout == 2 || layout == 3) c.nBumonKind = st.nShainPrintYN == 0 || st.nYakuPrintYN == 0 ? 1 : 0;
  if (st.nShainPrintYN == 0) {
    char code[24];
    // Code style 0 adds brackets: employee 123 prints as (000123), otherwise as 000123.
    std::snprintf(code, sizeof code, codeStyle == 0 ? "(%06d)" : "%06d", static_cast<int>(employee));
    c.strCode = code;
  }
  if (st.nYakuPrintYN == 0 && master.Status != 0) {
    StYAKUINFO post{};
    long n = 0;
    // A post that cannot be read is no error; its field is just not filled.
    if (ClGyomuMgr::Instance()->GetYakuInfo(&post, master.Status, &n) == 0) c.strYaku = post.YakuName;
  }
  c.nYakuKind = st.nYakuPrintYN == 0 && st.nShainPrintYN == 0 ? 0 : 1;
  const CString bare = name ? name : "";
  c.strName = bare;
  if (!st.strKeisho.IsEmpty()) c.strName += CString("\x81\x40") + st.strKeisho;
  // The size is worked out from the bare name, without the st.strKeisho text added above.
  c.nNameSize = static_cast<int32_t>(ClCmnPrint::GetPrnNameFontSize(layout, bare, st.nNameSize));
  c.strMsg1 = st.strMsg1;
  c.strMsg2 = st.strMsg2;
  c.strMsg3 = st.strMsg3;
  if (st.nSikyuYMDPrintYN == 0) {
    const long ymd = wp::DateToYmd(st.dSikyuYMD);
    // Split by division: 20250625 gives 2025, 6 and 25. A date that converts to zero or less
    // leaves the date fields alone.
    if (ymd > 0) {
      const int y = static_cast<int>(ymd / 10000), m = static_cast<int>(ymd / 100 % 100), d = static_cast<int>(ymd % 100);
      char buf[16];
      if (m_nYearDisplay == 0) {
        CString ym;
        CConvYmd().ConvYMFromSeirekiYM(y * 100L + m, 0, 8, ym);
        // The last eight characters begin with the two-character year, and what stands before them
        // is the era name. The length check keeps Left and Mid from getting a negative position.
        if (ym.GetLength() >= 8) {
          c.strNengo = ym.Left(ym.GetLength() - 8);
          c.strYear = ym.Mid(ym.GetLength() - 8, 2);
        }
      } else {
        std::snprintf(buf, sizeof buf, "%4d", y);
        c.strYear = buf;
      }
      std::snprintf(buf, sizeof buf, "%2d", m);
      c.strMonth = buf;
      std::snprintf(buf, sizeof buf, "%2d", d);
      c.strDay = buf;
    }
  }
}

void ClT070Proc::FillPayCommonFields(StCMNPRINTFIELD& c, const StPHEDINFO& head, const StSHEDINFO& master,
                                     const StPBPRNSTATE& st, int layout, long employee, const char* name,
                                     const char* department, int codeStyle) const {
  FillCommonFields(c, master, st, layout, employee, name, department, codeStyle);
  c.strMsg4 = Fixed(head.Message, sizeof head.Message);
  c.strMsg5 = Fixed(head.Message2, sizeof head.Message2);
  c.strTaxReduction = Amount(GetPayTaxReductionAmount(master), 11);
  // Mode 1 is used whenever the premium does not apply; otherwise the state's amount setting
  // decides. The amount text is filled in both cases.
  c.nKodomoMode = PayKodomoShienKinApplies() ? st.nKingakuPrintYN : 1;
  c.strKodomoKin = Amount(Cy(head.KodomoShienKinShain), 5);
}

void ClT070Proc::FillBonusCommonFields(StCMNPRINTFIELD& c, const StBHEDINFO& head, const StSHEDINFO& master,
                                       const StPBPRNSTATE& st, int layout, long employee, const char* name,
                                       const char* department, int codeStyle) const {
  FillCommonFields(c, master, st, layout, employee, name, department, codeStyle);
  // Messages and premium come from the bonus header, but the tax reduction comes from the employee
  // master, chosen by the bonus key.
  c.strMsg4 = Fixed(head.Message, sizeof head.Message);
  c.strMsg5 = Fixed(head.Message2, sizeof head.Message2);
  c.strTaxReduction = Amount(GetBonusTaxReductionAmount(master), 11);
  c.nKodomoMode = BonusKodomoShienKinApplies() ? st.nKingakuPrintYN : 1;
  c.strKodomoKin = Amount(Cy(head.KodomoShienKinShain), 5);
}

long ClT070Proc::OpenYearEndList(long year, long selection, long from, long to, long* count) {
  if (!count) return -10007;
  *count = 0;
  if (!m_pAccess) return -10008;
  if (long r = m_pAccess->OpenNdatList(year, selection, from, to, count)) return r;
  // A row without a kind of payment gets the default one, stored, so the
  // slips and the year-end screens print the same word.
  long changed = 0;
  for (long i = 0; i < *count; ++i) {
    StSLIPNDATROW row{};
    if (long r = m_pAccess->GetCacheRecord(&row, i)) return r;
    if (row.KindText[0]) continue;
    // Officer types 1 to 3 get the officer's wording, any other type the salary and bonus one.
    // GetYearEndRow repeats this rule and must stay in step with it.
    const char* kind = row.YakuinType >= 1 && row.YakuinType <= 3 ? "役員報酬" : "給与・賞与";
    if (long r = SetDefaultKindText(row.Year, row.ShainID, kind); r < 0) {
      char text[96];
      std::snprintf(text, sizeof text, "種別の書き込みに失敗しました。(社員 %06d)", row.ShainID);
      ClMsgMgr::Instance()->SetDtlMsg(text);
      return r;
    }
    ++changed;
  }
  if (changed == 0) return 0;
  // The rows in the cache were read before the writes, so the list is opened again with the same
  // selection to pick up the stored texts.
  return m_pAccess->OpenNdatList(year, selection, from, to, count);
}

// Reads the whole row by year and employee before changing the one field, so the update carries
// the other columns back with their current values. A missing row is -10028; none is created.
long ClT070Proc::SetDefaultKindText(long year, long employee, const char* text) {
  StNDATINFO nd{};
  nd.NenchoYY = static_cast<int32_t>(year);
  nd.ShainID = static_cast<int32_t>(employee);
  const long rows = ClTblAcr::Instance()->SearchNdatInfo(&nd);
  if (rows < 0) return rows;
  if (rows == 0) return -10028;
  std::snprintf(nd.NenchoPayKind, sizeof nd.NenchoPayKind, "%s", text ? text : "");
  return ClTblAcr::Instance()->UpdateNdatInfo(&nd, 1);
}

long ClT070Proc::GetYearEndRow(StSLIPNDATROW* row, long index) {
  if (!row) return -10007;
  if (!m_pAccess) return -10008;
  if (long r = m_pAccess->GetCacheRecord(row, index)) return r;
  // A write that did not reach the row: the slip still says the default.
  if (!row->KindText[0])
    std::snprintf(row->KindText, sizeof row->KindText, "%s",
                  row->YakuinType >= 1 && row->YakuinType <= 3 ? "役員報酬" : "給与・賞与");
  return 0;
}

// Adds up the first count rows: pay, then the amounts after and of deductions, then tax. Rows must
// come from a list opened by OpenYearEndList. On an error the totals hold only the rows before it.
long ClT070Proc::SumYearEndTotals(CY totals[4], long count) {
  if (!totals) return -10007;
  for (int i = 0; i < 4; ++i) totals[i].int64 = 0;
  // The limit is in CY scale, hence the factor 10000, to match the raw PayTotal. Exactly
  // 20,000,000 still counts as adjusted.
  constexpr int64_t kLimit = 20000000LL * 10000;
  for (long i = 0; i < count; ++i) {
    StSLIPNDATROW row{};
    if (long r = GetYearEndRow(&row, i); r < 0) return r;
    totals[0].int64 += row.PayTotal;
    // Adjusted: made for a main employer's employee paid at most 20,000,000.
    if (row.Adjusted == 1 && row.ZeihyoType == 1 && row.PayTotal <= kLimit) {
      // Rows before 2020 use KojogoKin, later ones ChoseiKojogoKin.
      totals[1].int64 += row.Year < 2020 ? row.KojogoKin : row.ChoseiKojogoKin;
      totals[2].int64 += row.KojoTotal;
      totals[3].int64 += row.YearTax;
    } else {
      // A row that is not adjusted adds only its pay and IncomeTax; totals 1 and 2 do not include
      // it.
      totals[3].int64 += row.IncomeTax;
    }
  }
  return 0;
}
