// Processing of the past payroll ledger screen. Built so far: the month
// writes that need no loaded ledger year (a month created from another,
// a month deleted with its fixed tax reduction record), each in one
// transaction of the screen's data access, and the order of the 2024
// payments for the fixed tax reduction. The ledger year's model (rows,
// cells, editing, the write-back of an edited month) is not built yet.
#pragma once

#include <memory>

#include "ClPaySumProc.h"
#include "TblRecords.h"

class ClT050Access;

class ClT050Proc : public ClPaySumProc {
 public:
  ClT050Proc();
  ~ClT050Proc() override;

  // Creates the data access and reads the company record.
  long Init();
  // Copies the source month's header, item, attendance, transfer and (when
  // the company keeps overtime breakdowns) overtime rows to the target.
  long CreateMonth(long shainId, long fromYM, long toYM);
  // Deletes the month's rows; *fixedTax is 1 when the month's fixed tax
  // reduction record was cleared with them.
  long DeleteMonth(long shainId, long payYM, int* fixedTax);

  // Numbers the employee's payments of the reduction period in order of
  // their pay dates into SHEDT_PayOrderRecord1-12 (pay months of 2024, the
  // January one replaced by January 2025's when that qualifies) and
  // SHEDT_BonusOrderRecord1-5 (bonuses of 2024); 0 for the others.
  long SetFixedTaxOrder(StSHEDINFO* shain);

  // Saves the fixed tax reduction entry: the employee record, the headers
  // of `heads` (12) that lie in the reduction's months and were paid by
  // 31 December 2024, and each such month's entered reduction and order
  // as its reduction record; one transaction.
  long SaveFixedTaxReduction(StSHEDINFO shain, long year, const StPHEDINFO* heads);

  ClT050Access* Access() { return m_pAccess.get(); }
  const StCOMPINFO& Company() const { return m_comp; }

 private:
  long CopyHeader(long shainId, long fromYM, long toYM, DATE stamp);
  long CopyRows(long shainId, long fromYM, long toYM, DATE stamp);
  long CopyOvertime(long shainId, long fromYM, long toYM);
  long FirstReductionMonth() const;

  std::unique_ptr<ClT050Access> m_pAccess;
  StCOMPINFO m_comp{};
};
