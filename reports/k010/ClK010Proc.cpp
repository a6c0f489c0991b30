// The payment slip's tally: the rows in their fixed order, the pay-group
// list rebuilt by each tally, the department range and the month texts.
#include "ClK010Proc.h"

#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "win/cstring.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

ClK010Proc::ClK010Proc() = default;

ClK010Proc::~ClK010Proc() { delete m_pAccess; }

void ClK010Proc::SetConvYmd(CConvYmd* conv) {
  m_conv = conv;
  if (m_pAccess) m_pAccess->SetConvYmd(conv);
}

long ClK010Proc::CreateAccess() {
  delete m_pAccess;
  m_pAccess = new (std::nothrow) ClK010Access;
  if (!m_pAccess) return -10000;
  m_pAccess->SetConvYmd(m_conv);
  m_pAccess->SetGengou(m_gengou);
  return 0;
}

long ClK010Proc::Syukei(const StK010COND* cond, long* rows) {
  if (!cond || !m_pAccess) return -10007;
  m_rowCount = kRows;
  if (rows) *rows = kRows;
  std::memset(m_rows, 0, sizeof m_rows);
  long r = m_pAccess->SikyubiData(&m_groups);
  if (r >= 0) {
    StK010BUMON bumon;
    GetBumonInfo(cond->Bumon, &bumon);  // an unknown department tallies the whole company
    if ((r = m_pAccess->KyuyoData(cond, &bumon, &m_rows[0])) >= 0 &&
        (r = m_pAccess->SyouyoData(cond, &bumon, &m_rows[1])) >= 0 &&
        (r = m_pAccess->KabusokuData(1, cond, &bumon, &m_rows[2])) >= 0)
      r = m_pAccess->KabusokuData(2, cond, &bumon, &m_rows[3]);
  }
  if (r < 0) {
    // No partial figures: a failed tally leaves no rows to show or print.
    std::memset(m_rows, 0, sizeof m_rows);
    m_rowCount = 0;
    if (rows) *rows = 0;
    return r;
  }
  StK010ROW& total = m_rows[4];
  std::snprintf(total.Label, sizeof total.Label, "%s", "　合計");
  _CDecimal persons(0L), taxable(0L), tax(0L);
  for (int i = 0; i < 4; ++i) {
    CY v;
    v.int64 = m_rows[i].Persons, persons += v;
    v.int64 = m_rows[i].Taxable, taxable += v;
    v.int64 = m_rows[i].Tax, tax += v;
  }
  total.Persons = persons.GetCY().int64;
  total.Taxable = taxable.GetCY().int64;
  total.Tax = tax.GetCY().int64;
  return 0;
}

long ClK010Proc::GetRowData(StK010ROW* row, long i) const {
  if (!row || i < 0 || i >= m_rowCount) return -10007;
  *row = m_rows[i];
  return 0;
}

const char* ClK010Proc::GroupName(long group) const {
  for (const StK010GROUP& g : m_groups)
    if (g.GroupId == group) return g.Name;
  return "";
}

long ClK010Proc::GetNowYM(long ym[2]) const {
  long r = ClGyomuMgr::Instance()->GetNowYM(&ym[0], &ym[1]);
  return r < 0 ? r : 0;
}

long ClK010Proc::GetGengou(long* flag) {
  if (!flag) return -10007;
  const long r = ClGyomuMgr::Instance()->GetGengou(flag);
  if (r < 0) return r;
  m_gengou = *flag;
  if (m_pAccess) m_pAccess->SetGengou(*flag);
  return 0;
}

long ClK010Proc::GetBumonInfo(long dept, StK010BUMON* out) const {
  std::memset(out, 0, sizeof *out);
  if (dept == 0) return 0;
  StBUMNINFO rec;
  long n = 0;
  if (ClGyomuMgr::Instance()->GetBumnInfo(&rec, dept, &n) != 0 || n == 0) return 1;
  out->DaiCode = rec.DaiIchiCode, out->ChuCode = rec.ChuIchiCode, out->ShoCode = rec.ShoIchiCode;
  out->DeptCode = rec.DeptCode;
  std::memcpy(out->Name, rec.DeptName, sizeof out->Name);
  out->Name[sizeof out->Name - 1] = '\0';
  return 0;
}

long ClK010Proc::GetBumonName(long dept, char* name) const {
  name[0] = '\0';
  StK010BUMON b;
  if (dept == 0 || GetBumonInfo(dept, &b) != 0) return 1;
  std::memcpy(name, b.Name, sizeof b.Name);
  return 0;
}

long ClK010Proc::CheckNextMonthGroup(long* flag) const {
  long kijun = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayYMKijun(&kijun)) return r;
  HGLOBAL block = nullptr;
  long count = 0;
  if (long r = ClGyomuMgr::Instance()->GetPayGroupList(&block, &count)) return r;
  if (block) {
    const auto* g = static_cast<const StPCNTINFO*>(GlobalLock(block));
    if (g && kijun == 1)
      for (long i = 0; i < count; ++i)
        if (g[i].NextMonthPayFlag == 1) *flag = 1;
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return 0;
}

void ClK010Proc::ConvYmStr(long ym, CString& text, int kind) const {
  text = "";
  if (!m_conv) return;
  const short y = static_cast<short>(ym / 100), m = static_cast<short>(ym % 100);
  const LONG ymd = static_cast<LONG>(ym * 100 + m_conv->GetMaxDay(y, m));
  char buf[64] = "";
  if (m_gengou) m_conv->ConvSeireki(buf, ymd, 3);
  else m_conv->ConvWareki(buf, ymd, kind == 1 ? 8 : 3);
  // Cut after the first "月", which stays (stepping whole characters).
  const size_t month = std::strlen("月");
  for (unsigned char* p = reinterpret_cast<unsigned char*>(buf); *p; p = _mbsinc(p))
    if (std::strncmp(reinterpret_cast<char*>(p), "月", month) == 0) {
      p[month] = '\0';
      break;
    }
  text = buf;
}
