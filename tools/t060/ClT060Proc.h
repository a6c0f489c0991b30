// Processing of the past bonus ledger screen: the years of the bonus
// calendar, the employee list, the bonus calendar's payments, and the
// writes of a payment (created from another, deleted with its 2024
// reduction record), each in one transaction of the screen's data access.
#pragma once

#include <memory>
#include <vector>

#include "win/globalmem.h"

#include "ClPaySumProc.h"
#include "TblRecords.h"
#include "common/ClT050Proc.h"
#include "t060/ClT060Access.h"

class ClT070Proc;
struct StPBPRNSTATE;

#pragma pack(push, 1)
// One loaded payment in ledger units (see ClT060Ledger.cpp).
struct __attribute__((packed)) StT060BONUSINFO {
  int32_t ShoriYearCount;
  int64_t Slot[52];
  char Message[2][61];
};
#pragma pack(pop)

class ClT060Proc : public ClPaySumProc, public ClT050060Ledger {
 public:
  ClT060Proc();
  ~ClT060Proc() override;

  // Creates the data access; the years with a bonus calendar (none:
  // -27507), the latest bonus round, the company name, era and record.
  long Init();
  const std::vector<int>& GetYearList() const override { return m_years; }
  long GetLatestYC() const { return m_latestYC; }

  long ReadShainList(long bumonId, int* count) override;
  int GetShainCount() const { return static_cast<int>(m_shain.size()); }
  const StT050SHAINROW* GetShainAt(int i) const override { return &m_shain[static_cast<size_t>(i)]; }

  // Copies the source round's header (when there is one), item, attendance
  // and transfer rows to the target round.
  long CreateBonus(long shainId, long fromYC, long toYC);
  // Deletes the round's rows; *fixedTax is 1 when the round's 2024
  // reduction record was cleared with them.
  long DeleteBonus(long shainId, long yearCount, int* fixedTax);

  // The number of the year's last payment with a date in the bonus
  // calendar (0 when none has one or the year has no calendar).
  long GetBonusCount(long year, int* count);
  // The payment date of a round from its year's calendar (0 when the year
  // has no calendar or the payment number is outside 1-5).
  DATE GetBonusDate(long yearCount);
  // Name and date of payment 1-5 of the held calendar (ReadCalendar);
  // another number sets nothing.
  void GetBonusInfo(int payment, char* name, DATE* date) const;
  long ReadCalendar(long year);
  // The 2024 reduction entry: in one transaction the employee record and
  // each of the five headers that carries a key from 202400 on, with the
  // payment's reduction record (its tax before, reduction and order).
  long SaveFixedTaxReduction(StSHEDINFO shain, const StBHEDINFO* heads);
  // Whether the employee has a header of the round: *count rows.
  long GetSelBhedData(long shainId, long yearCount, int* count);

  // The ledger year of an employee: *count is the year's payment count
  // (GetBonusCount). The employee list must have been read.
  long ReadLedgerYear(int* count, long shainId, long year) override;
  // Writes the loaded payment's cells back to its header in one
  // transaction; -27506 when it has no header.
  long UpdateBonus(long shainId, long yearCount);
  // Grid: column 0 the row definitions, 1-5 the payments (empty without a
  // header); 51 rows, 52 before 2004.
  int GetRowCount(int column) const override;
  const char* GetRowName(int row) override;
  void GetCellText(int payment, int row, char* text, int size) override;
  void GetCellAttr(int payment, int row, StLEDGERCELLATTR* attr, int64_t** value);
  void GetCellAttr(int payment, int row, StLEDGERCELLATTR* attr, int64_t** value, long) override {
    GetCellAttr(payment, row, attr, value);
  }
  // A fixed cell's value (message rows and free rows: null) and display
  // kind; 1 when the payment lies before the latest bonus round.
  long GetCellValue(int payment, int row, int64_t** value, long year, int* dispKind) override;
  // The classification, message and total rows; -1 when not shown.
  int GetSelRowNo1() const override { return RowOfFixed(kFixType); }
  int GetSelRowNo2() const override { return RowOfFixed(kFixKind); }
  int GetSelRowNo3() const override { return RowOfFixed(kFixRosai); }
  int GetSelRowNo4() const override { return RowOfFixed(kFixKoyo); }
  int GetSelRowNo5() const { return RowOfFixed(kFixKenpo); }
  int GetSelRowNo6() const { return RowOfFixed(kFixKosei); }
  int GetMessage1Row() const override { return RowOfFixed(kFixMessage); }
  int GetMessage2Row() const override { return RowOfFixed(kFixMessage + 1); }
  int GetTaxableTotalRow() const override { return RowOfFixed(kFixTaxable); }
  int GetShahoTotalRow() const override { return RowOfFixed(kFixShaho); }
  int GetIncomeTaxRow() const override { return RowOfFixed(kFixIncomeTax); }
  // The rows the conditions show after a load: all items (allItems 1) or
  // those of the company's bonus item layout (group 0), only those with
  // data (withData 1); a saved selection keeps the rows that had data.
  long FilterRows(long shainId, int allItems, int withData) override;
  long SaveRowSelect() override;
  void ClearRowSelect() override { m_savedSel.clear(); }
  long RecalcLedger(long key) override { return RecalcBonus(key); }
  long UpdateLedger(long shainId, long key) override { return UpdateBonus(shainId, key); }
  const StLEDGERROWINFO* RowAt(int row) const { return &m_rows[static_cast<size_t>(row)]; }
  const StT060BONUSINFO* BonusOf(int payment) const;
  // Text cell of a message row, else null.
  char* GetCellTextSlot(int payment, int row) override;

  // The year's running totals again after the payment's typed taxable
  // total, social insurance and tax (payment numbers 1-5; others nothing).
  long RecalcBonus(long yearCount);
  // The summing's one system item: 22001 (count 1), its item master
  // record (empty when the master has none).
  long GetSumItemCount(int* count) const;
  long GetSumItems(StITEMINFO* items);
  // 集計処理: the payment's totals recomputed from its stored amounts and
  // its header rewritten (ClT060Sum.cpp); -27506 when it has no header.
  long SumBonus(long shainId, long yearCount);

  StCOMPINFO* GetCompInfoBuf() override {
    m_sum.ForgetCompany();
    return &m_comp;
  }

  // Printing of a payment's bonus slips (ClT060Print.cpp). The two target
  // lists of a bonus key (every employee with a header; those paid
  // something), kept to the employees the screen lists, in code order, as
  // the slip reader's 55-byte rows; the object keeps the blocks until the
  // next call or its end. 0, -10000 or the access layer's error.
  long GetPrintStaffList(long yearCount, HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2);
  // The company's bonus layouts of the five form stocks, once per output.
  long ReadPrintLayouts();
  // One page: the page-th selected employee of the settings on report type
  // index (0-4 the form stocks, other the A4 list), handed to the print
  // manager; failures go to its error code.
  void PrintBonusSlip(long page, long index, const StPBPRNSTATE& st);
  const char* GetCompName() const { return m_compName; }
  ClT060Access* Access() { return m_pAccess.get(); }

 private:
  // Indexes of the header's fixed rows (ClT060Ledger.cpp's table).
  enum : int {
    kFixTaxable = 3, kFixShaho = 14, kFixIncomeTax = 16, kFixType = 44, kFixKind = 45, kFixKenpo = 46,
    kFixKosei = 47, kFixKoyo = 48, kFixRosai = 49, kFixMessage = 50
  };
  int RowOfFixed(int fixed) const;
  long CopyHeader(long shainId, long fromYC, long toYC, DATE stamp);
  long CopyRows(long shainId, long fromYC, long toYC, DATE stamp);
  long BuildRows();
  StT060BONUSINFO* BonusAt(int payment);
  bool Editable(int payment) const;
  bool CompanyHealthHidden(int payment, int row) const;
  // The year's calendar as ReadCalendar reads it, and its count as
  // GetBonusCount gives it, in one read.
  static long ReadBonusCount(long year, StBCLDINFO* calendar, int* count);
  long SetRuikeiRows(long shainId, const std::vector<StBHEDINFO>& headers);
  void FillRuikeiRows();
  long ReadFreeRows(long shainId);
  void AssembleRows();
  struct FreeRow {
    StLEDGERFREEINFO def;
    int32_t kind;  // attendance: its item kind; payment and deduction: the item type
    int64_t value[6];
    bool has[6];
  };
  FreeRow* FreeAt(int row);

  std::unique_ptr<ClT060Access> m_pAccess;
  std::vector<int> m_years;
  std::vector<StT050SHAINROW> m_shain;
  long m_latestYC = 0;
  StBCLDINFO m_calendar{};
  char m_compName[128]{};
  long m_gengou = 0;
  StCOMPINFO m_comp{};
  // The loaded year: row definitions, the table row of each, the payments.
  long m_year = 0;
  std::vector<StLEDGERROWINFO> m_rows;
  std::vector<int> m_rowSource;
  std::vector<StT060BONUSINFO> m_bonus;
  std::vector<FreeRow> m_freeRows[9];
  ClPaySumProc m_sum;
  std::vector<StLEDGERROWSEL> m_sel, m_savedSel;
  // Printing: the target lists, the print key and the slip fills.
  void FreePrintLists();
  HGLOBAL m_hPrint[2] = {};
  long m_printKey = 0;
  std::unique_ptr<ClT070Proc> m_slip;
};
