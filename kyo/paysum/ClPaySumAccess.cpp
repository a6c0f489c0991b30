// Reader of the stored monthly and bonus results for the year-to-date
// summaries, through the outside data accessor.
#include <cstdio>
#include <cstring>
#include <new>

#include "ClCSBridgeMgr.h"
#include "ClDataAcr.h"
#include "ClPaySumProc.h"
#include "db/zamdb.h"
#include "procs/BpayProcs.h"
#include "win/cstring.h"

ClPaySumAccess::ClPaySumAccess() : m_pAcr(new ClDataAcr(1, 12)) {}

ClPaySumAccess::~ClPaySumAccess() { delete m_pAcr; }

long ClPaySumAccess::GetPaySummary(long employee, long first, long last, StPAYSUMPAY* out, long max) {
  return GetSummary("kwen_sp_BPAY_GetPaySummary", employee, first, last, out, max);
}

long ClPaySumAccess::GetBonusSummary(long employee, long first, long last, StPAYSUMPAY* out, long max) {
  return GetSummary("kwen_sp_BPAY_GetBonusSummary", employee, first, last, out, max);
}

long ClPaySumAccess::GetSummary(const char* procedure, long a, long b, long c, StPAYSUMPAY* out, long max) {
  if (!out || max <= 0) return -10007;
  std::memset(out, 0, sizeof(StPAYSUMPAY) * static_cast<size_t>(max));
  BpayRegisterProcedures();
  char text[128];
  std::snprintf(text, sizeof text, "exec %s %d,%d,%d", procedure, static_cast<int>(a), static_cast<int>(b),
                static_cast<int>(c));
  static ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_CY, 8}, {16, DBTYPE_CY, 8},
                               {24, DBTYPE_CY, 8}};
  long rows = 0;
  long r = m_pAcr->CreateRecordset(1, text, bind, 5, sizeof bind, &rows);
  // No stored result is a normal answer: every record stays zero.
  if (r >= 0 && rows <= 0) return 0;
  if (r >= 0) {
    r = m_pAcr->GetRecordData(sizeof(StPAYSUMPAY), reinterpret_cast<char*>(out), rows < max ? rows : max);
    if (r >= 0) return 0;
  }
  CString where;
  where.Format("LINE: %d MODULE: %s", 129, "PaySumAccess");
  ClCSBridgeMgr::Instance()->SendExceptionToCloud(0, where);
  return r;
}
