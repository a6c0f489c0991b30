// The electronic filing dialog's processing object. Rows are held by
// value: the dialog and the writers change them in place through
// GetRowDispData, which stays valid until the rows are reloaded.
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "ClGyomuMgr.h"
#include "ClNumMgr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysMngDB.h"
#include "ClK010Proc.h"
#include "win/mbcs.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

constexpr long kK090ProcNoMemory = -10000;
constexpr long kK090ProcBadArg = -10007;
constexpr long kK090NoCatalogue = -11109;
constexpr long kK090NoPutBack = -25703;
// The latest year-end year the filing files are written for.
constexpr long kK090SupportedYear = 2025;

}  // namespace

ClK090Proc::ClK090Proc()
    : m_statutory(std::make_unique<ClK090StatutoryReport>(*this)),
      m_salaryPayment(std::make_unique<ClK090SalaryPaymentReport>(*this)) {}
ClK090Proc::~ClK090Proc() { delete m_access; }

// The calls of one kind of filing file reach its writer.
long ClK090Proc::OutputELTaxFile(int kind, const CString& outputFolder, int selectedCount) {
  return m_salaryPayment->Write(kind, outputFolder, selectedCount);
}
std::string ClK090Proc::EltaxFormNamespace() { return ClK090SalaryPaymentReport::EltaxFormNamespace(); }
const std::string& ClK090Proc::GetResultText() const { return m_salaryPayment->GetResultText(); }
long ClK090Proc::WriteRemarksLog(std::string* path) const { return m_salaryPayment->WriteRemarksLog(path); }
long ClK090Proc::OutputETaxHouteiFile(long kind, const char* outputFolder, long selectedCount) {
  return m_statutory->Write(kind, outputFolder, selectedCount);
}

long ClK090Proc::Init() {
  if (!m_access) m_access = new (std::nothrow) ClK090Access;
  if (!m_access) return kK090ProcNoMemory;
  const long r = ClGyomuMgr::Instance()->GetGengou(&m_gengou);
  return r < 0 ? r : 0;
}

void ClK090Proc::ClearRows() {
  m_numbers.clear();
  m_rows.clear();
  m_months.clear();
}

long ClK090Proc::AddCompanyRow(long srvDBNo) {
  if (!m_access) return kK090ProcNoMemory;
  StK090ROWDISPDATA row{};
  if (long r = m_access->GetComptInfo(&row); r < 0) return r;
  row.AllSlipsFlag = static_cast<int32_t>(GetAllSlipsFlag());
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  row.NcntYear = ncnt.CurrentAdjustYear;
  StK090KYUYOTUKIINFO month{};
  if (long r = ReadKyuyoTukiInfo(&month); r < 0) return r;
  m_rows.push_back(row);
  m_months.push_back(month);
  m_numbers.push_back(static_cast<int32_t>(srvDBNo));
  return 0;
}

long ClK090Proc::OpenSrvDB(long srvDBNo) {
  // The business manager follows every switch: the current one stays.
  if (srvDBNo > 0 && srvDBNo == ClGyomuMgr::Instance()->GetCompNo()) return 0;
  const long r = _CDataMgr::Instance()->OpenSrvDB(srvDBNo);
  return r < 0 ? r : 0;
}

long ClK090Proc::ReadyCompanyList() {
  if (!m_mngDB) m_mngDB = _CDataMgr::Instance()->GetSysMngDBObject();
  if (!m_mngDB) return kK090NoCatalogue;
  const long r = m_mngDB->Ready();
  return r < 0 ? r : 0;
}

long ClK090Proc::NextCompany(_SSRVDBINFO* entry, int* end) {
  if (!entry || !end) return kK090ProcBadArg;
  *entry = _SSRVDBINFO{};
  *end = 0;
  if (!m_mngDB) return kK090NoCatalogue;
  const long r = m_mngDB->MoveNext(entry);
  if (r < 0) return r;
  if (r > 0) *end = 1;  // past the last entry
  return 0;
}

long ClK090Proc::FinishCompanyList() {
  if (!m_mngDB) return kK090NoCatalogue;
  const long r = m_mngDB->Finish();
  return r < 0 ? r : 0;
}

long ClK090Proc::LoadCompanies() {
  ClNumMgr* numbers = ClNumMgr::Instance();
  int role = 0;
  if (long r = numbers->CheckMyNumUser(&role, nullptr); r < 0) return r;
  // The password itself is never taken: a row only says it was given.
  const long given = numbers->GetAuthFlg();
  ClearRows();
  if (!m_mngDB) m_mngDB = _CDataMgr::Instance()->GetSysMngDBObject();
  if (!m_mngDB) return kK090NoCatalogue;
  m_mngDB->GetCurSrvDB(&m_startCompany);
  if (ReadyCompanyList() != 0) return kK090NoCatalogue;
  long result = 0;
  for (;;) {
    _SSRVDBINFO entry;
    int end = 0;
    if (NextCompany(&entry, &end) != 0 || end) break;
    // A company that cannot be visited ends the load like a row that
    // cannot be read: the starting company is put back below.
    long r = OpenSrvDB(entry.companyNo);
    if (r >= 0) r = AddCompanyRow(entry.companyNo);
    if (r >= 0 && role == 1) {
      const long held = numbers->SearchDat();
      if (held < 0) {
        r = held;
      } else {
        StK090ROWDISPDATA& row = m_rows.back();
        row.MyNumAuth = held == 0 ? 0 : (given == 1 && entry.companyNo == m_startCompany ? 2 : 1);
      }
    }
    if (r < 0) {
      ClearRows();
      result = r;
      break;
    }
  }
  if (OpenSrvDB(m_startCompany) < 0) {
    FinishCompanyList();
    return kK090NoPutBack;
  }
  if (FinishCompanyList() != 0) return kK090NoPutBack;
  return result;
}

std::string ClK090Proc::MakeSafeFileName(const char* name) {
  static const struct {
    char c;
    const char* wide;
  } kSwaps[] = {{'\\', "￥"}, {'/', "／"}, {'*', "＊"}, {':', "："}, {'?', "？"},
                {'"', "”"},  {'<', "＜"}, {'>', "＞"}, {'|', "｜"}};
  std::string out;
  if (!name) return out;
  for (const char* p = name; *p; ++p) {
    // A trail byte may be 0x5C or 0x7C: a double-byte character is copied
    // whole. A lead byte without its trail byte is no character: it becomes
    // "_", and the byte after it is a character of its own.
    if (wp::CharBytes(p) == 2) {
      out.append(p, 2);
      ++p;
      continue;
    }
    if (wp::IsLeadByte(static_cast<unsigned char>(*p))) {
      out += '_';
      continue;
    }
    const char* wide = nullptr;
    for (const auto& s : kSwaps)
      if (s.c == *p) wide = s.wide;
    if (wide)
      out += wide;
    else
      out += *p;
  }
  return out;
}

long ClK090Proc::ReadKyuyoTukiInfo(StK090KYUYOTUKIINFO* info) {
  if (!info) return kK090ProcBadArg;
  long now = 0, second = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&now, &second); r < 0) return r;
  long next = 0;
  if (long r = ClK010Proc::CheckNextMonthGroup(&next); r < 0) return r;
  if (next == 1) now = now % 100 == 12 ? (now / 100 + 1) * 100 + 1 : now + 1;
  if (second > 999999) second /= 100;
  info->TallyYM = static_cast<int32_t>(now);
  info->SecondYM = static_cast<int32_t>(second);
  return 0;
}

long ClK090Proc::GetAllSlipsFlag() {
  StDLGIINFO rec{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kFunction, 1, &rec, &rows) < 0 || rows == 0) {
    SetAllSlipsFlag(0);
    return 0;
  }
  return std::atol(rec.SaveData);
}

long ClK090Proc::SetAllSlipsFlag(long flag) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", flag);
  const long r = ClGyomuMgr::Instance()->UpdateDlgit(kFunction, 1, 0, text, 1);
  return r < 0 ? r : 0;
}

void ClK090Proc::GetHalfYear(long ym, long* first, long* last) {
  if (ym > 999999) ym /= 100;
  const long y = ym / 100;
  const bool early = ym % 100 >= 1 && ym % 100 <= 6;
  *first = y * 100 + (early ? 1 : 7);
  *last = y * 100 + (early ? 6 : 12);
}

long ClK090Proc::CheckSupportedYear(long index) const {
  if (index != 1 && index != 2) return 1;
  for (const StK090ROWDISPDATA& r : m_rows)
    if ((index == 1 ? r.EtaxOutput : r.EltaxOutput) == 1 && r.NcntYear > kK090SupportedYear) return 0;
  return 1;
}

long ClK090Proc::UpdateComptInfo(const char* name, const char* address1, const char* address2, const char* userNo,
                                 const char* office, const char* eltaxId, const char* officeNo, long etaxType) {
  if (!m_access) return kK090ProcNoMemory;
  const long r = m_access->UpdateComptInfo(name, address1, address2, userNo, office, eltaxId, officeNo, etaxType);
  return r < 0 ? r : 0;
}

long ClK090Proc::UpdateComptETaxOutput(long flag) {
  if (!m_access) return kK090ProcNoMemory;
  const long r = m_access->UpdateComptETaxOutput(flag);
  return r < 0 ? r : 0;
}

long ClK090Proc::UpdateComptETax(long kind, long flag, double when) {
  if (!m_access) return kK090ProcNoMemory;
  const long r = m_access->UpdateComptETax(kind, flag, when);
  return r < 0 ? r : 0;
}

namespace {
long K090Count(long r, long n, int32_t* count) {
  *count = static_cast<int32_t>(n);
  return r < 0 ? r : 0;
}
}  // namespace

long ClK090Proc::GetNormalSoukatuData(long year, int32_t* count) {
  if (!count) return kK090ProcBadArg;
  if (!m_access) return kK090ProcNoMemory;
  long n = 0;
  const long r = m_access->GetNormalSoukatuData(year, &n);
  return K090Count(r, n, count);
}

long ClK090Proc::GetNormalSoukatuRow(StK090SOUKATU* row, long i) {
  if (!row) return kK090ProcBadArg;
  *row = StK090SOUKATU{};
  if (!m_access) return kK090ProcNoMemory;
  const long r = m_access->GetNormalSoukatuRow(row, i);
  return r < 0 ? r : 0;
}

long ClK090Proc::GetShyainChousonData(long year, long pref, long area, int32_t* count) {
  if (!count) return kK090ProcBadArg;
  if (!m_access) return kK090ProcNoMemory;
  long n = 0;
  const long r = m_access->GetShyainChousonData(year, pref, area, &n);
  return K090Count(r, n, count);
}

long ClK090Proc::GetShyainChousonRow(StK090CHOUSON* row, long i) {
  if (!row) return kK090ProcBadArg;
  *row = StK090CHOUSON{};
  if (!m_access) return kK090ProcNoMemory;
  const long r = m_access->GetShyainChousonRow(row, i);
  return r < 0 ? r : 0;
}

long ClK090Proc::GetDetailSoukatuData(long year, int32_t* count) {
  if (!count) return kK090ProcBadArg;
  if (!m_access) return kK090ProcNoMemory;
  long n = 0;
  const long r = m_access->GetDetailSoukatuData(year, &n);
  return K090Count(r, n, count);
}

long ClK090Proc::GetNenchoShainData(long year, int32_t* count, long all) {
  if (!count) return kK090ProcBadArg;
  if (!m_access) return kK090ProcNoMemory;
  long n = 0;
  const long r = m_access->GetNenchoShainData(year, &n, all);
  return K090Count(r, n, count);
}

long ClK090Proc::GetNenchoShainRow(int32_t* shain, long i) {
  if (!shain) return kK090ProcBadArg;
  *shain = 0;
  if (!m_access) return kK090ProcNoMemory;
  const long r = m_access->GetNenchoShainRow(shain, i);
  return r < 0 ? r : 0;
}

void ClK090Proc::FormatDateTime(double when, CString* text) const {
  text->Empty();
  wp::DateParts p{};
  if (when == 0 || !wp::DateToParts(when, &p)) return;
  CConvYmd conv;
  char day[64] = {};
  const LONG ymd = static_cast<LONG>(wp::PartsToYmd(p.year, p.month, p.day));
  if (m_gengou)
    conv.ConvSeireki(day, ymd, 0);
  else
    conv.ConvWareki(day, ymd, 0);
  char time[16];
  std::snprintf(time, sizeof time, " %02d:%02d", p.hour, p.minute);
  *text = day;
  *text += time;
}

void ClK090Proc::FormatMonth(long ym, CString* text) const {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const long y = ym / 100, m = ym % 100;
  text->Empty();
  if (m < 1 || m > 12) return;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const long d = m == 2 && leap ? 29 : kDays[m - 1];
  CConvYmd conv;
  char out[64] = {};
  const LONG ymd = static_cast<LONG>(wp::PartsToYmd(y, m, d));
  if (m_gengou)
    conv.ConvSeireki(out, ymd, 3);
  else
    conv.ConvWareki(out, ymd, 3);
  std::string s = out;
  const size_t at = s.find("月");
  if (at != std::string::npos) s = s.substr(0, at + 2);
  *text = s.c_str();
}

bool ClK090Proc::ReadyForETax(const StK090ROWDISPDATA& row) {
  return row.UserDiscriminationNo[0] && row.ZeimusyoName[0] && (row.CompanyAddress1[0] || row.CompanyAddress2[0]);
}

bool ClK090Proc::ReadyForELTax(const StK090ROWDISPDATA& row) { return row.EltaxUserId[0] && row.ZeimusyoName[0]; }

const char* ClK090Proc::ETaxRemark(const StK090ROWDISPDATA& row) {
  static const char* const kRemarks[8] = {"利用者識別番号、住所、提出先税務署が未入力です",
                                          "利用者識別番号、住所が未入力です",
                                          "利用者識別番号、提出先税務署が未入力です",
                                          "利用者識別番号が未入力です",
                                          "住所、提出先税務署が未入力です",
                                          "住所が未入力です",
                                          "提出先税務署が未入力です",
                                          ""};
  const int key = (row.UserDiscriminationNo[0] ? 4 : 0) + (row.CompanyAddress1[0] || row.CompanyAddress2[0] ? 2 : 0) +
                  (row.ZeimusyoName[0] ? 1 : 0);
  return kRemarks[key];
}

const char* ClK090Proc::ELTaxRemark(const StK090ROWDISPDATA& row) {
  const bool noId = !row.EltaxUserId[0], noOffice = !row.ZeimusyoName[0];
  return noId && noOffice ? "利用者ID、提出先税務署が未入力です"
         : noId           ? "利用者IDが未入力です"
         : noOffice       ? "提出先税務署が未入力です"
                          : "";
}

void ClK090Proc::PeriodText(long etaxType, long tallyYM, long nowYM, CString* text) const {
  CString ym;
  if (etaxType == 0) {
    FormatMonth(tallyYM, &ym);
    *text = CString("一般  ") + ym;
    return;
  }
  long from = 0, to = 0;
  GetHalfYear(tallyYM < nowYM ? tallyYM : nowYM, &from, &to);
  FormatMonth(from, &ym);
  char end[16];
  std::snprintf(end, sizeof end, "～%2ld月", from % 100 + 5);
  *text = CString("納期特例分  ") + ym + end;
}
