// The electronic filing dialog's processing object. Rows are held by
// value: the dialog and the writers change them in place through
// GetRowDispData, which stays valid until the rows are reloaded.
#include "ClK090Proc.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "k010/ClK010Proc.h"

namespace {

constexpr long kK090ProcNoMemory = -10000;
constexpr long kK090ProcBadArg = -10007;
// The latest year-end year the filing files are written for.
constexpr long kK090SupportedYear = 2025;

}  // namespace

ClK090Proc::~ClK090Proc() { delete m_access; }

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
