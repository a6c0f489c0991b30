// The employee roster's data access (see ClK070Access.h).
#include "ClK070Access.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "db/sqltext.h"
#include "TblRecords.h"
#include "common/SyukeiBind.h"
#include "procs/K070Procs.h"
#include "win/mbcs.h"

namespace {

const SyukeiBind& K070RowBind() {
  static const SyukeiBind b{{DBTYPE_I4, 4},   {DBTYPE_STR, 31}, {DBTYPE_DATE, 8}, {DBTYPE_DATE, 8},
                            {DBTYPE_STR, 31}, {DBTYPE_I4, 4},   {DBTYPE_DATE, 8}, {DBTYPE_STR, 9},
                            {DBTYPE_STR, 41}, {DBTYPE_STR, 14}, {DBTYPE_I4, 4},   {DBTYPE_STR, 41},
                            {DBTYPE_STR, 21}, {DBTYPE_STR, 31}, {DBTYPE_STR, 31}, {DBTYPE_I4, 4}};
  return b;
}

// Cut at the last whole CP932 character that fits, NUL-terminated.
template <size_t N>
void K070Put(char (&to)[N], const char* from, size_t max = size_t(-1)) {
  size_t len = std::min(std::strlen(from), std::min(max, N - 1)), i = 0;
  while (i < len) {
    const size_t w = IsDBCSLeadByte(static_cast<BYTE>(from[i])) ? 2 : 1;
    if (i + w > len) break;
    i += w;
  }
  std::memset(to, 0, N);
  std::memcpy(to, from, i);
}

}  // namespace

ClK070Access::ClK070Access() { K070RegisterProcedures(); }

ClK070Access::~ClK070Access() { delete m_pAcr; }

long ClK070Access::GetSectionCode(StK070KENSAKUINFO* cond) {
  if (!cond) return -10007;
  char t[80];
  std::snprintf(t, sizeof t, "{call kwen_sp_K070_GetSectionCode( %d ) }", cond->Bumon);
  m_sql = t;
  const SyukeiBind bind{{DBTYPE_I4, 4}, {DBTYPE_I4, 4}, {DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), 24, &n);
  if (r < 0) return r;
  int32_t codes[3] = {};
  // A department that is gone has no codes: it narrows to nobody rather
  // than to everybody.
  if (n <= 0) {
    cond->Section1 = cond->Section2 = cond->Section3 = -1;
    return 0;
  }
  if ((r = acr.GetRecordData(12, reinterpret_cast<char*>(codes), 1)) < 0) return r;
  cond->Section1 = codes[0], cond->Section2 = codes[1], cond->Section3 = codes[2];
  return 0;
}

long ClK070Access::GetData(StK070KENSAKUINFO c, long* count) {
  if (!count) return -10007;
  *count = 0;
  delete m_pAcr;
  m_pAcr = new (std::nothrow) ClDataAcr(3, 7);
  if (!m_pAcr) return -10000;
  // (value, default, flag when given) of hire from/to, retirement from/to,
  // birth from/to; retirement dates count only when retired may be listed.
  // Copies: the packed record's fields are not aligned for a pointer.
  const int32_t dates[6] = {c.NyushaFrom, c.NyushaTo, c.TaishokuFrom, c.TaishokuTo, c.BirthFrom, c.BirthTo};
  const int32_t defaults[6] = {17530101, 99991231, 17530101, 99991231, 17530101, 99991231};
  const int32_t given[6] = {1, 1, 1, 1, 2, 1};
  long arg[6];
  for (int i = 0; i < 6; ++i) {
    const bool use = dates[i] > 0 && !((i == 2 || i == 3) && c.Status == 1);
    arg[i] = use ? dates[i] : defaults[i];
    c.Flags[i] = use ? given[i] : 0;
  }
  c.NameKana[sizeof c.NameKana - 1] = 0;
  const std::string kana = wpdb::SqlQuoted(c.NameKana);
  char t[1000];
  std::snprintf(t, sizeof t,
                "{call kwen_sp_K070_GetData( %d, %d, %d, %d, %d, %d, '%s%s', %d, %d, '%ld', '%ld', '%ld', '%ld', "
                "'%ld', '%ld', %d, %d, %d, %d, %d, %d, %d, %d)}",
                c.CodeFrom, c.CodeTo, c.Group, c.Section1, c.Section2, c.Section3, kana.c_str(), "%%", c.Sex, c.Yaku, arg[0],
                arg[1], arg[2], arg[3], arg[4], arg[5], c.Status, c.Flags[0], c.Flags[1], c.Flags[2], c.Flags[3],
                c.Flags[4], c.Flags[5], c.NameKana[0] ? 1 : 0);
  m_sql = t;
  const SyukeiBind& bind = K070RowBind();
  long n = 0;
  const long r =
      m_pAcr->CreateRecordset(1, m_sql.c_str(), const_cast<ZAMBINDINFO*>(bind.b.data()), bind.Cols(), 128, &n);
  if (r < 0) {
    delete m_pAcr;
    m_pAcr = nullptr;
    return r;
  }
  *count = n;
  return 0;
}

long ClK070Access::GetSyainLine(StK070SYAINLINE* line, long index) {
  if (!line) return -10007;
  if (!m_pAcr) return 0;
  StK070SYAININFO row{};
  long r = GetSyainInfo(&row, index);
  if (r < 0) return r;
  line->ShainID = row.ShainID;
  K070Put(line->Name, row.Name);
  line->BirthYMD = row.BirthYMD, line->NyushaYMD = row.NyushaYMD;
  K070Put(line->BumonName, row.BumonID == 0 ? "所属なし" : row.BumonName);
  line->AgeDays = row.AgeDays;
  line->TaishokuYMD = row.TaishokuYMD;
  K070Put(line->Zipcode, row.Zipcode);
  K070Put(line->Address1, row.Address1);
  K070Put(line->Tel, row.Tel);
  line->Sex = row.Sex;
  K070Put(line->Address2, row.Address2);
  K070Put(line->YakuName, row.YakuName);
  K070Put(line->NameKana, row.NameKana);
  line->BumonID = row.BumonID;
  ClGyomuMgr* mgr = ClGyomuMgr::Instance();
  long found = 0;
  StSSIMINFO school{};
  if ((r = mgr->GetAlmamater(&found, &school, row.ShainID)) < 0) return r;
  K070Put(line->Gakureki, found ? school.TextValue1 : "");
  StSSIMINFO a[8] = {};
  if ((r = mgr->GetShainAddress(&found, a, row.ShainID)) < 0) return r;
  // The history's address replaces the master's only when there is one.
  if (found) {
    K070Put(line->Zipcode, a[1].TextValue1);
    K070Put(line->Address1, a[2].TextValue1);
    K070Put(line->Address2, a[3].TextValue1);
    K070Put(line->Tel, a[6].TextValue1);
  }
  return 0;
}

long ClK070Access::GetSyainInfo(StK070SYAININFO* row, long index) {
  if (!row) return -10007;
  if (!m_pAcr) return -10008;
  const long r = m_pAcr->GetCacheData(sizeof *row, reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}
