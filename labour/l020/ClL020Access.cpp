// The premium summary's tally call (see ClL020Access.h).
#include "ClL020Access.h"

#include <cstdio>
#include <new>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "l020/procs/L020Procs.h"

ClL020Access::ClL020Access() { L020RegisterProcedures(); }

ClL020Access::~ClL020Access() { delete m_pAcr; }

long ClL020Access::CalcBaseSum(StL020JOKENINFO cond, int bonusFrom, int bonusTo, long* rows) {
  if (!rows) return -10007;
  delete m_pAcr;
  m_pAcr = new (std::nothrow) ClDataAcr(1, 120);
  if (!m_pAcr) return -10000;
  long payFrom = cond.StartYear * 100L + cond.StartMonth, payTo = cond.EndYear * 100L + cond.EndMonth;
  long bFrom = bonusFrom, bTo = bonusTo;
  if (cond.ItemKind == 1) bFrom = bTo = -1;
  if (cond.ItemKind == 2) payFrom = payTo = -1;
  StBUMNINFO dept{};
  long found = 0;
  if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&dept, cond.BumonID, &found); r < 0) return r;
  if (cond.BumonID != 0)
    std::snprintf(m_szCall, sizeof m_szCall, "{call kwen_sp_L020_Roho_CalcBaseSum_BelongToSection2(%ld, %ld, %ld, %ld, %d)}",
                  payFrom, payTo, bFrom, bTo, cond.BumonID);
  else
    std::snprintf(m_szCall, sizeof m_szCall, "{call kwen_sp_L020_Roho_CalcBaseSum_Whole3( %ld, %ld, %ld, %ld )}", payFrom,
                  payTo, bFrom, bTo);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_CY, 8}, {16, DBTYPE_CY, 8}, {24, DBTYPE_CY, 8}};
  static_assert(sizeof bind == 40);
  if (long r = m_pAcr->CreateRecordset(1, m_szCall, bind, 5, sizeof bind, rows); r < 0) return r;
  return 0;
}

long ClL020Access::GetBaseSumRow(StL020BASESUMINFO* row, int index) {
  if (!row) return -10007;
  if (!m_pAcr) return -10008;
  const long r = m_pAcr->GetCacheData(static_cast<long>(sizeof *row), reinterpret_cast<char*>(row), index);
  return r < 0 ? r : 0;
}
