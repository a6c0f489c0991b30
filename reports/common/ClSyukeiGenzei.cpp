// The tallies' kind 4: the employees of the tax-reduction record and its
// pages, built by the record's builder of the print job.
#include <algorithm>
#include <new>

#include "ClDeductionRecordBase.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSyukeiProc.h"
#include "PrnFields.h"
#include "TblRecords.h"

// Collects the codes of the employees marked for printing whose record can be read, then builds
// their pages from that list. The list must be made before pages are asked for; the page builder
// is created on first use and kept.
long ClSyukeiProc::MakeGenzeiShainList(const StSYUKEIPRNSHAIN* shain) {
  m_vecGenzeiShain.clear();
  if (!shain || !shain->pPrnFlag) return 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  // One index reads both the print flags and the employee data, so the shorter count bounds it.
  const long n = std::min<long>(shain->nShainCnt, m_nShainCnt);
  for (long i = 0; i < n; ++i) {
    if (!shain->pPrnFlag[i]) continue;
    const int32_t code = m_pShainData[size_t(i)].ShainCode;
    StSHEDINFO rec{};
    long found = 0;
    if (g->GetShedInfo(&rec, code, &found) != 0 || found == 0) continue;
    // With nGenzeiTaisyo set, a reduction count of 0 drops the employee.
    if (shain->nGenzeiTaisyo && rec.TaxReductionCount == 0) continue;
    m_vecGenzeiShain.push_back(code);
  }
  return static_cast<long>(m_vecGenzeiShain.size());
}

long ClSyukeiProc::BuildPrnPage4(long page, long gengou, SyukeiPrnFields* fields) {
  if (!m_pGenzei) m_pGenzei = new (std::nothrow) ClDeductionRecordBase;
  if (!m_pGenzei) {
    ClMsgMgr::Instance()->SetDtlMsg("メモリの確保に失敗しました。");
    return -10450;
  }
  return m_pGenzei->BuildPrnPage(page, gengou, m_vecGenzeiShain.data(), long(m_vecGenzeiShain.size()), fields);
}

void ClSyukeiProc::MakePrnPage4(long page, long gengou) {
  SyukeiPrnFields fields;
  const long r = BuildPrnPage4(page, gengou, &fields);
  // A failed build is handed over too, with its code.
  HandPrnFields(ClDeductionRecordBase::kCapacity, r, fields);
}
