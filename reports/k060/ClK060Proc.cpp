// The annual pay list's processing (see ClK060Proc.h).
#include "ClK060Proc.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClK060Access.h"
#include "TblRecords.h"
#include "common/ReportText.h"
#include "win/mbcs.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wlib/decimal.h"

ClK060Proc::ClK060Proc() = default;

ClK060Proc::~ClK060Proc() { delete m_pAccess; }

long ClK060Proc::Init() {
  delete m_pAccess;
  m_pAccess = new (std::nothrow) ClK060Access;
  if (!m_pAccess) return -10000;
  std::snprintf(m_sex[0], sizeof m_sex[0], "%s", "男性・女性");
  std::snprintf(m_sex[1], sizeof m_sex[1], "%s", "男性");
  std::snprintf(m_sex[2], sizeof m_sex[2], "%s", "女性");
  return 0;
}

long ClK060Proc::GetGengou(long* flag) {
  long v = 0;
  const long r = ClGyomuMgr::Instance()->GetGengou(&v);
  if (r < 0) return r;
  m_gengou = v;
  if (flag) *flag = v;
  return 0;
}

long ClK060Proc::GetNowYM(long ym[2]) const {
  const long r = ClGyomuMgr::Instance()->GetNowYM(&ym[0], &ym[1]);
  return r < 0 ? r : 0;
}

long ClK060Proc::SelectSyain(const StK060SYUKEIINFO* c, long* count) {
  if (!c || !m_pAccess) return -10007;
  m_lines.clear();
  m_bumonNames.clear();
  m_count = 0;
  StK060BUMON b;
  GetBumonInfo(c->Bumon, &b);  // an unknown department tallies the whole company
  long n = 0;
  if (long r = m_pAccess->GetSyainData(c, &b, &n); r < 0) return r;
  m_count = n;
  if (count) *count = n;
  return 0;
}

long ClK060Proc::MakeSyainLine(StK060SYAINLINE* line, long index) {
  if (!line || !m_pAccess) return -10007;
  std::memset(line, 0, sizeof *line);
  StK060SYAININFO row{};
  if (long r = m_pAccess->GetSyainInfo(&row, index); r < 0) return r;
  row.Name[sizeof row.Name - 1] = '\0';
  line->BumonId = row.BumonId;
  if (row.BumonId == 0) std::snprintf(line->BumonName, sizeof line->BumonName, "%s", "所属なし");
  else {
    auto at = m_bumonNames.find(row.BumonId);
    if (at == m_bumonNames.end()) {
      char name[31];
      GetBumonName(row.BumonId, name);
      at = m_bumonNames.emplace(+row.BumonId, name).first;
    }
    std::snprintf(line->BumonName, sizeof line->BumonName, "%s", at->second.c_str());
  }
  std::snprintf(line->ShainCode, sizeof line->ShainCode, "%06d", row.ShainCode);
  std::memcpy(line->Name, row.Name, sizeof line->Name);
  // A failed sum ends the tally: a clerk never sees a 0 that was an error.
  // Through copies: the packed line's fields are not aligned for a pointer.
  int64_t kyuyo = 0, syoyo = 0;
  if (long r = m_pAccess->GetKyuyoTotal(row.ShainCode, &kyuyo); r < 0) return r;
  if (long r = m_pAccess->GetSyoyoTotal(row.ShainCode, &syoyo); r < 0) return r;
  line->Kyuyo = kyuyo, line->Syoyo = syoyo;
  _CDecimal total(0L);
  CY v;
  v.int64 = line->Kyuyo, total += v;
  v.int64 = line->Syoyo, total += v;
  line->Total = total.GetCY().int64;
  line->TaishokuYMD = static_cast<int32_t>(wp::DateToYmdOr(row.TaishokuYMD, 18991230));
  return 0;
}

long ClK060Proc::MakeSyainList(long count) {
  m_lines.clear();
  // The names in one read; a department it lacks is still asked alone.
  if (m_bumonNames.empty() && m_pAccess) m_pAccess->GetBumonNames(&m_bumonNames);
  std::vector<StK060SYAINLINE> lines;
  try {
    lines.resize(size_t(count > 0 ? count : 0));
  } catch (const std::bad_alloc&) {
    return -10000;
  }
  for (long i = 0; i < count; ++i)
    if (long r = MakeSyainLine(&lines[size_t(i)], i); r < 0) return r;
  m_lines.swap(lines);
  return 0;
}

long ClK060Proc::MakeTotal(int64_t totals[4]) const {
  _CDecimal k(0L), s(0L), t(0L);
  for (const StK060SYAINLINE& l : m_lines) {
    CY v;
    v.int64 = l.Kyuyo, k += v;
    v.int64 = l.Syoyo, s += v;
    v.int64 = l.Total, t += v;
  }
  _CDecimal n(0L);
  n += static_cast<long>(m_lines.size());
  totals[0] = n.GetCY().int64;
  totals[1] = k.GetCY().int64;
  totals[2] = s.GetCY().int64;
  totals[3] = t.GetCY().int64;
  return 0;
}

long ClK060Proc::GetBumonName(long dept, char* name) const {
  name[0] = '\0';
  StBUMNINFO b{};
  long n = 0;
  if (ClGyomuMgr::Instance()->GetBumnInfo(&b, dept, &n) != 0 || n == 0) return 1;
  std::snprintf(name, 31, "%.*s", int(sizeof b.DeptName), b.DeptName);
  return 0;
}

long ClK060Proc::GetYakuName(long yaku, char* name) const {
  name[0] = '\0';
  StYAKUINFO y{};
  long n = 0;
  if (ClGyomuMgr::Instance()->GetYakuInfo(&y, yaku, &n) != 0 || n == 0) return 1;
  std::snprintf(name, 31, "%.*s", int(sizeof y.YakuName), y.YakuName);
  return 0;
}

long ClK060Proc::GetBumonInfo(long dept, StK060BUMON* out) const {
  std::memset(out, 0, sizeof *out);
  if (dept == 0) return 0;
  StBUMNINFO b{};
  long n = 0;
  if (ClGyomuMgr::Instance()->GetBumnInfo(&b, dept, &n) != 0 || n == 0) return 1;
  out->DaiCode = b.DaiIchiCode, out->ChuCode = b.ChuIchiCode, out->ShoCode = b.ShoIchiCode, out->DeptCode = b.DeptCode;
  std::snprintf(out->Name, sizeof out->Name, "%.*s", int(sizeof b.DeptName), b.DeptName);
  return 0;
}

std::string ClK060Proc::FormatNengetsu(long ym, int print) const {
  if (!m_conv) return "";
  const short y = static_cast<short>(ym / 100), m = static_cast<short>(ym % 100);
  const LONG ymd = static_cast<LONG>(ym * 100 + m_conv->GetMaxDay(y, m));
  char buf[64] = "";
  if (m_gengou) m_conv->ConvSeireki(buf, ymd, 3);
  else m_conv->ConvWareki(buf, ymd, print == 1 ? 8 : 3);
  return reporttext::CutAfter(buf, "月");
}

void ClK060Proc::GetJokenText(const StK060SYUKEIINFO& c, std::string* line1, std::string* line2, int print) const {
  std::string a = "集計期間：" + FormatNengetsu(c.Start, print) + "～" + FormatNengetsu(c.End, print);
  if (a.size() < 40) a.append(40 - a.size(), ' ');
  char name[32] = "";
  if (c.Bumon) GetBumonName(c.Bumon, name);
  *line1 = a + "  部門：" + (c.Bumon ? name : "全社");
  std::string yaku = "指定なし";
  if (c.Yaku) {
    GetYakuName(c.Yaku, name);
    yaku = name;
  }
  if (yaku.size() < 20) yaku.append(20 - yaku.size(), ' ');
  *line2 = "役職：" + yaku + std::string(14, ' ') + "　性別：" + SexLabel(c.Sex);
}
