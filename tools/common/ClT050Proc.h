// Processing of the past payroll ledger screen: one employee's ledger year
// as a grid model (rows are items, columns the twelve months; the window
// shows it transposed), its load and the write-back of an edited month,
// the month created from another and the month deleted with its fixed tax
// reduction record, each write in one transaction of the screen's data
// access, and the order of the 2024 payments for the fixed tax reduction.
// The model's rows live in ClT050Ledger.cpp.
#pragma once

#include <memory>
#include <vector>

#include "ClPaySumProc.h"
#include "TblRecords.h"
#include "ClT050Access.h"

class _CDecimal;
class ClT070Proc;
class CString;
struct StPBPRNSTATE;
// The summing's system payment items: the code of item i (0-17) in read
// order, and a header's amount of such an item (any other code: 0).
const char* T050SumItemCode(int i);
_CDecimal T050GetSumItemKin(const StPHEDINFO& head, const char* code);


#pragma pack(push, 1)
// A fixed row: kind 1, the item's type (group) and kind (display kind).
struct __attribute__((packed)) StLEDGERROWINFO {
  int32_t RowKind, Group, DispKind;
  char Code[9];
  char Label[15];
  int16_t Decimals, Range;
};
// A free item's value of one month; the first month's is its row's
// definition. Row kind 2, or 3 for the empty-cell marker.
struct __attribute__((packed)) StLEDGERFREEINFO {
  int32_t RowKind, ItemKind, DispKind, PayYM;
  char Code[9];
  char Name[15];
  int64_t Value;
  int16_t Decimals, Range;
};
// One loaded month in ledger units (see ClT050Ledger.cpp).
struct __attribute__((packed)) StT050MONTHINFO {
  int32_t PayYM;
  int64_t Slot[96];
  char Message[2][61];
};
struct __attribute__((packed)) StLEDGERROWSEL {
  char Code[9];
  char Label[15];
  int32_t DispKind, Group, HasData, Listed, Shown, Selected;
};
// What the in-place editor of a cell may take.
struct __attribute__((packed)) StLEDGERCELLATTR {
  int32_t Editable;
  int16_t Decimals;
  int64_t Min, Max;
  int16_t Time;
  int32_t Text;
};
#pragma pack(pop)
static_assert(sizeof(StLEDGERROWSEL) == 48 && sizeof(StLEDGERROWINFO) == 40 && sizeof(StLEDGERFREEINFO) == 52);

// What the past ledger window (ClT050060Wnd) reads and writes of its
// processing object: periods are months 1-12 or bonus payments 1-5, keys
// year x 100 + period.
class ClT050060Ledger {
 public:
  virtual ~ClT050060Ledger() = default;
  virtual const std::vector<int>& GetYearList() const = 0;
  virtual long ReadShainList(long bumonId, int* count) = 0;
  virtual const StT050SHAINROW* GetShainAt(int i) const = 0;
  virtual long ReadLedgerYear(int* count, long shainId, long year) = 0;
  virtual int GetRowCount(int period) const = 0;
  virtual const char* GetRowName(int row) = 0;
  virtual void GetCellText(int period, int row, char* text, int size) = 0;
  virtual void GetCellAttr(int period, int row, StLEDGERCELLATTR* attr, int64_t** value, long year) = 0;
  virtual long GetCellValue(int period, int row, int64_t** value, long year, int* dispKind) = 0;
  virtual char* GetCellTextSlot(int period, int row) = 0;
  virtual int GetSubstituteRowKind(long, int) { return 0; }
  virtual long FilterRows(long shainId, int allItems, int withData) = 0;
  virtual long SaveRowSelect() = 0;
  virtual void ClearRowSelect() = 0;
  virtual long RecalcLedger(long key) = 0;
  virtual long UpdateLedger(long shainId, long key) = 0;
  // The company record, for the window to refresh on a change notice: the
  // running totals' kept copy goes with it.
  virtual StCOMPINFO* GetCompInfoBuf() = 0;
  virtual int GetSelRowNo1() const = 0;  // 従業員区分
  virtual int GetSelRowNo2() const = 0;  // 従業員(種別)
  virtual int GetSelRowNo3() const = 0;  // 労災保険区分
  virtual int GetSelRowNo4() const = 0;  // 雇用保険区分
  virtual int GetMessage1Row() const = 0;
  virtual int GetMessage2Row() const = 0;
  virtual int GetTaxableTotalRow() const = 0;
  virtual int GetShahoTotalRow() const = 0;
  virtual int GetIncomeTaxRow() const = 0;
};

class ClT050Proc : public ClPaySumProc, public ClT050060Ledger {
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

  // A deleted payment's reduction leaves the employee record too (its tax
  // before, reduction and order), and the payments left are numbered again,
  // in the record and in their reduction records: kind 0 a pay month
  // yyyymm, 1 a bonus key; inside the caller's transaction.
  long ForgetFixedTaxUse(long shainId, long kind, long key);

  // Saves the fixed tax reduction entry: the employee record, the headers
  // of `heads` (12) that lie in the reduction's months and were paid by
  // 31 December 2024, and each such month's entered reduction and order
  // as its reduction record; one transaction.
  long SaveFixedTaxReduction(StSHEDINFO shain, long year, const StPHEDINFO* heads);
  // Every reduction record of the employee, pay and bonus, takes the order
  // number the employee record states; inside the caller's transaction.
  static long RenumberFixedTaxRecords(const StSHEDINFO& shain);
  // A payment made in the reduction period moves the others: the employee
  // record is numbered again and its reduction records follow; inside the
  // caller's transaction.
  long RenumberFixedTaxUse(long shainId);

  // The ledger year of an employee: *months is the number of months that
  // have a ledger. The employee list must have been read (ReadShainList).
  long ReadLedgerYear(int* months, long shainId, long year);
  // Writes the loaded month's cells back (header, overtime substitution
  // day, free cells) in one transaction.
  long UpdateMonth(long shainId, long payYM);

  long ReadShainList(long bumonId, int* count);
  int GetShainCount() const { return static_cast<int>(m_shain.size()); }
  const StT050SHAINROW* GetShainAt(int i) const { return &m_shain[static_cast<size_t>(i)]; }
  const std::vector<int>& GetYearList() const { return m_years; }
  void GetPayMonthRange(long* earlier, long* current) const { *earlier = m_earlierYM, *current = m_currentYM; }

  // Grid: column 0 the row definitions, 1-12 the months (empty without a
  // ledger); rows are grid indices.
  int GetRowCount(int column) const;
  const char* GetRowName(int row);
  void GetCellText(int month, int row, char* text, int size);
  // Fills the edit rule; *value is the cell's value when it is editable.
  void GetCellAttr(int month, int row, StLEDGERCELLATTR* attr, int64_t** value, long year);
  // The fixed cell's value and display kind (free: null); 1 when the month
  // lies before the current pay month.
  long GetCellValue(int month, int row, int64_t** value, long year, int* dispKind);
  // A month's text cell (message rows), else null.
  char* GetCellTextSlot(int month, int row);
  int GetPzanFlag(int month) const { return m_pzan[month]; }
  long GetShahoChoshuHoho() const { return m_comp.ShahoChoshuHoho; }
  int GetSubstituteRowKind(long shainId, int row);
  long FilterRows(long shainId, int allItems, int withData);
  long SaveRowSelect();
  void ClearRowSelect() { m_savedSel.clear(); }
  long RecalcMonth(long payYM);
  long RecalcLedger(long key) override { return RecalcMonth(key); }
  long UpdateLedger(long shainId, long key) override { return UpdateMonth(shainId, key); }
  // A block of 52-byte entries (employee id, twelve ints 0), one per
  // employee of the company; a block in *handle is freed first.
  long MakeShainBlock(void** handle, int* count);
  // The summing's items: 18 item master records of the amounts it sums.
  long GetSumItemCount(int* count) const;
  long GetSumItems(StITEMINFO* items);
  // A month's stored attendance (62 bytes) and payment/deduction rows (98).
  long OpenPkinTable(long shainId, long payYM, int* count);
  long ReadPkinRows(StPKININFO* rows, int count);
  long OpenPskjTable(long shainId, long payYM, int* count);
  long ReadPskjRows(StPSKJINFO* rows, int count);
  // 集計処理: the month's totals recomputed from its stored amounts and its
  // header rewritten (ClT050Sum.cpp); -27406 when it has no header.
  long SumMonth(long shainId, long payYM);
  StCOMPINFO* GetCompInfoBuf() {
    m_sumJan.ForgetCompany(), m_sumDec.ForgetCompany();
    return &m_comp;
  }
  long ApplyOvertime(const StPZANINFO& z);

  int GetSelRowNo1() const { return m_rowShainType; }
  int GetSelRowNo2() const { return m_rowShainKind; }
  int GetSelRowNo3() const { return m_rowRosai; }
  int GetSelRowNo4() const { return m_rowKoyo; }
  int GetMessage1Row() const { return m_rowMessage; }
  int GetMessage2Row() const { return m_rowMessage < 0 ? -1 : m_rowMessage + 1; }
  int GetTaxableTotalRow() const { return m_rowTaxable; }
  int GetShahoTotalRow() const { return m_rowShaho; }
  int GetIncomeTaxRow() const { return m_rowIncomeTax; }
  int GetTaxableRuikeiRow() const { return m_rowRuikei[0]; }
  int GetShahoRuikeiRow() const { return m_rowRuikei[1]; }
  int GetIncomeTaxRuikeiRow() const { return m_rowRuikei[2]; }
  // The definition of a row: row kind 1 is StLEDGERROWINFO, 2 StLEDGERFREEINFO.
  int RowKindAt(int row) const { return *static_cast<const int32_t*>(m_grid[0][static_cast<size_t>(row)]); }
  const StT050MONTHINFO* MonthOf(int month) const;

  // Printing of the month's payslips (ClT050Print.cpp). The two target
  // lists of a pay month (every employee with a header; those paid
  // something), kept to the employees the screen lists, in code order, as
  // the slip reader's 55-byte rows; the object keeps the blocks until the
  // next call or its end. 0, -10000 or the access layer's error.
  long GetPrintStaffList(long payYM, HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2);
  // The header's pay group and that group's pay date of the month; a
  // lookup's result when either is missing or fails.
  long GetPayDayInfo(long shainId, long payYM, long* groupId, DATE* payDate);
  // "令和 6年 3月給与" (previous 1: the month before, "月分給与") and the
  // pay date; on a failed lookup the title is left as it was.
  long GetPaySlipTitle(long shainId, long payYM, int western, int previous, CString* title, DATE* payDate);
  // One page: the page-th selected employee of the settings on report type
  // index (0-4 the form stocks, other the A4 list), handed to the print
  // manager.
  void PrintPaySlip(long page, long index, long payYM, const StPBPRNSTATE& st);
  // The next page reads its pay group's slip layouts and its month's rows
  // again: each print shows them as they are then.
  void ForgetSlipLayouts();

  ClT050Access* Access() { return m_pAccess.get(); }
  const StCOMPINFO& Company() const { return m_comp; }

 private:
  long CopyHeader(long shainId, long fromYM, long toYM, DATE stamp);
  long CopyRows(long shainId, long fromYM, long toYM, DATE stamp);
  long CopyOvertime(long shainId, long fromYM, long toYM);
  long FirstReductionMonth() const;

  void ClearYear();
  long BuildFixedRows();
  long ReadFreeGroups(long shainId, long first, long last, const std::vector<StT050FREEKINROW>& attendance);
  void SetMonthFlags(const std::vector<StT050FREEKINROW>& attendance, const std::vector<StPZANINFO>& overtime);
  void AssembleRows();
  void InsertFreeGroup(int group, int* pos, int freeGroup);
  void InsertRow(size_t at, void* def, StLEDGERFREEINFO* cell);
  void FindSpecialRows();
  int FindRow(int from, int dispKind, const char* label, const char* code) const;
  long SetRuikeiRows();
  const StLEDGERROWINFO* FixedDefAt(int row) const;
  int SlotOfRow(int row) const;
  bool RowHiddenIn(int month, int row) const;
  int CurrentMonthIndex(long year, int month) const;

  std::unique_ptr<ClT050Access> m_pAccess;
  StCOMPINFO m_comp{};
  std::vector<int> m_years;
  std::vector<StT050SHAINROW> m_shain;
  std::vector<void*> m_grid[13];
  int m_start[14]{};  // first row of groups A to N
  int m_fixedEnd[7]{};
  std::vector<StT050MONTHINFO> m_months;
  std::vector<StLEDGERROWINFO> m_fixed;  // every fixed row, groups A to N
  std::vector<int> m_fixedSlot;          // its slot, -1 and -2 the messages
  std::vector<StLEDGERFREEINFO> m_free[9];
  int32_t m_empty = 3;
  long m_earlierYM = 0, m_currentYM = 0;
  char m_yukyu[13]{}, m_daitai[13]{};
  int m_pzan[13]{};
  std::vector<StLEDGERROWSEL> m_sel, m_savedSel;
  int m_rowShainType = -1, m_rowShainKind = -1, m_rowRosai = -1, m_rowKoyo = -1, m_rowMessage = -1;
  int m_rowTaxable = -1, m_rowShaho = -1, m_rowIncomeTax = -1, m_rowRuikei[3]{-1, -1, -1};
  ClPaySumProc m_sumJan, m_sumDec;
  long m_year = 0;
  HGLOBAL m_hPrint[2] = {};
  std::unique_ptr<ClT070Proc> m_slip;
  long m_slipGroup = -1;
  void FreePrintLists();
};
