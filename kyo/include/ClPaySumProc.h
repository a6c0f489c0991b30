// Year-to-date pay and bonus figures of one employee over a tax year: twelve
// month slots and five bonus slots with running totals, and the pay dates
// that decide which bonuses count up to a month (and months up to a bonus).
// Also adapts payslip layouts and the list-form deduction table to the
// company's health-insurance breakdown, and builds the breakdown text.
// Base of the bonus, past-ledger and distribution processors.
#pragma once

#include <cstdint>
#include <vector>

#include "TblRecords.h"
#include "win/types.h"

class CString;
class ClDataAcr;

#pragma pack(push, 1)
// One month or bonus, bound as the summary procedures' five columns.
struct __attribute__((packed)) StPAYSUMPAY {
  int32_t lKey;    // yyyymm, or year-count yyyy0n; 0 in running totals
  int32_t lGroup;  // pay group dating the month; 0 in running totals
  CY cyTaxation;   // taxable pay
  CY cyShaho;      // employee's social insurance
  CY cyIncomeTax;  // income tax withheld
};
#pragma pack(pop)
static_assert(sizeof(StPAYSUMPAY) == 32, "bound as the procedure's row");

// 12 months, their running totals, 5 bonuses, their running totals.
struct StPAYSUMSUM {
  StPAYSUMPAY Pay[12];
  StPAYSUMPAY PaySum[12];
  StPAYSUMPAY Bonus[5];
  StPAYSUMPAY BonusSum[5];
};

// A 9-byte item code of the list-form deduction table.
struct StPRNITEMID {
  char szID[9];
};

class ClPaySumAccess {
 public:
  ClPaySumAccess();
  virtual ~ClPaySumAccess();
  // Month range (yyyymm) or year-count range of one employee; 0 or a
  // negative message id. Zero rows is a normal result.
  long GetPaySummary(long employee, long first, long last, StPAYSUMPAY* out, long max);
  long GetBonusSummary(long employee, long first, long last, StPAYSUMPAY* out, long max);

 protected:
  long GetSummary(const char* procedure, long a, long b, long c, StPAYSUMPAY* out, long max);

 private:
  ClDataAcr* m_pAcr;
};

class ClPaySumProc {
 public:
  static constexpr int kKoujyoCount = 48;
  static const StPRNITEMID (&l_PrnKoujyoTblIniP)[kKoujyoCount];
  static const StPRNITEMID (&l_PrnKoujyoTblIniB)[kKoujyoCount];

  ClPaySumProc();
  virtual ~ClPaySumProc();
  ClPaySumProc(const ClPaySumProc&) = delete;
  ClPaySumProc& operator=(const ClPaySumProc&) = delete;

  void SetPayBonus(long mode) { m_lPayBonus = mode; }
  long GetPayBonus() const { return m_lPayBonus; }
  long SetPayYM(long ym);
  // A caller that hears of the company's changes keeps the company record
  // SetPayYM reads: later calls take the window from the kept record
  // until ForgetCompany (or KeepCompany again; false: read it each time).
  void KeepCompany(bool keep = true) { m_bKeepComp = keep, m_bCompKept = false; }
  void ForgetCompany() { m_bCompKept = false; }
  long CalcSum(long employee);
  // The same with the window's pay rows or bonus rows (in key order) that
  // the caller already holds (null: read as CalcSum reads them).
  long CalcSum(long employee, const std::vector<StPAYSUMPAY>* pay, const std::vector<StPAYSUMPAY>* bonus);
  long RecalcSum(long ym, StPHEDINFO& head);
  long RecalcSum(long yc, StBHEDINFO& head);
  long RecalcSum(long key, StPAYSUMPAY& rec);
  StPAYSUMPAY GetSumAt(long key);
  StPAYSUMPAY GetSumPayAt(long key);
  StPAYSUMSUM GetSum() const { return m_Sum; }
  void SetSum(StPAYSUMSUM& sum) { m_Sum = sum; }
  BOOL SumIncludeYM(long ym) const { return m_lFirstYM <= ym && ym <= m_lLastYM; }

  BOOL AdjustMeisaiLayout(StCOMPINFO& comp, StMLAYINFO& layout);
  void AdjustIchiranLayout(long keep, StCOMPINFO& comp);
  // This object's list-form deduction table (each object has its own, so
  // a pay and a bonus processor in one process never overwrite each other).
  const StPRNITEMID* l_PrnKoujyoTblTmp() const { return m_pKoujyoTbl; }
  long GetPrnKoujyoCount() const { return m_lKoujyoCount; }

  void GetKenpoStr(StCOMPINFO& comp, StPHEDINFO& head, long flags, CString& title, CString& text);
  void GetKenpoStr(StCOMPINFO& comp, StBHEDINFO& head, long flags, CString& title, CString& text);
  void GetKenpoStr(StCOMPINFO& comp, const char* label1, const char* label2, const char* label3, int64_t basic,
                   int64_t specific, int64_t adjust, long flags, CString& title, CString& text);

  void CallSetPayday() { SetPayday(); }

  long GetFirstYM() const { return m_lFirstYM; }
  long GetLastYM() const { return m_lLastYM; }
  long GetFirstBonus() const { return m_lFirstBonus; }
  long GetLastBonus() const { return m_lLastBonus; }
  DATE GetPayDate(int slot) const { return slot >= 0 && slot < 12 ? m_dPayDate[slot] : 0; }
  DATE GetBonusDate(int slot) const { return slot >= 0 && slot < 5 ? m_dBonusDate[slot] : 0; }

  // Slot of a month or year-count in the current window, -1 outside.
  int MonthSlot(long ym) const;
  int BonusSlot(long yc) const;

 protected:
  long SetPayday();
  long SetBonusday();
  long GetPcldInfo(StPCLDINFO& rec, long group, long year);
  long GetBcldInfo(StBCLDINFO& rec, long year);
  void SumUp();

  long m_lPayBonus = 0;
  long m_lFirstYM = 0, m_lLastYM = 0;
  long m_lFirstBonus = 0, m_lLastBonus = 0;
  DATE m_dPayDate[12] = {};
  DATE m_dBonusDate[5] = {};
  std::vector<StPCLDINFO> m_PcldCache;
  std::vector<StBCLDINFO> m_BcldCache;
  StPAYSUMSUM m_Sum{};
  bool m_bKeepComp = false, m_bCompKept = false;
  StCOMPINFO m_KeptComp{};
  ClPaySumAccess m_Access;
  StPRNITEMID m_KoujyoTbl[kKoujyoCount] = {};
  StPRNITEMID* m_pKoujyoTbl;
  long m_lKoujyoCount = kKoujyoCount;
  // The derived processors' statement layouts (KF210 ... KF232).
  StMLAYINFO m_MeisaiLayout[5] = {};
};
