// The processing object of the electronic distribution screen: the period
// being processed (pay month, bonus round or the year of the year-end
// documents), the years the screen offers, the form of the chosen print
// function with its print settings, and the per-employee PDF finishing
// (open password and document properties, in process).
#pragma once

#include <cstdint>
#include <vector>

#include "ClCmnSupply.h"
#include "ClPaySumProc.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "print/PrnInfo.h"
#include "win/cstring.h"
#include "win/types.h"

class ClSlipDataAccess;

class ClT070Proc : public ClPaySumProc {
 public:
  // Kinds of the screen.
  enum Kind : int { kPay = 0, kBonus = 1, kYearEnd = 2 };

  ClT070Proc();
  ~ClT070Proc() override;

  // Resets the period, reads the company and the pay counter for the kind
  // and builds the year list; 0 or a negative message id.
  long Init(int kind);
  long MakeYearList();
  const std::vector<int>& GetYearList() const { return m_years; }
  long LoadPayCounter();

  // The two print orders of the current pay month (every employee with a
  // header, those locked) into blocks the object keeps until the next
  // read or its end. Bonus orders are not read here yet: -10008.
  long ReadPrintOrderLists(int kind, HGLOBAL* out1, long* count1, HGLOBAL* out2, long* count2);

  // Record readers of the slip fills: each replaces the block it keeps.
  // The pay header of (employee, pay month), zeroed when there is none;
  // the employee's master record.
  long ReadPayHeader(long employee, long payYM);
  long ReadEmployees(long employee);
  StPHEDINFO GetPayHeader() const;
  StSHEDINFO GetEmployee() const;

  // Whether (year, employee) has year-end data with a spouse: the row
  // count, 1 or 0. No screen asks it yet; kept for the year-end kind.
  long FindOttoYNStaff(int year, int employee, long* count);

  // Pay: "<year>年 m月給与" (wording 1: the month before, "月分給与") and the
  // pay date; bonus: the bonus name and its pay date. Other kinds: nothing.
  void MakePeriodTitle(CString& title, DATE& date, int kind, int wording) const;

  long GetPayYM() const { return m_lPayYM; }
  void SetPayPeriod(long ym, DATE payDate) {
    m_lPayYM = ym;
    m_dtPayDate = payDate;
  }
  long GetPayGroup() const { return m_lGroup; }
  int GetYearDisplay() const { return m_nYearDisplay; }
  void SetYearDisplay(int western) { m_nYearDisplay = western; }
  void SetBonusPeriod(const char* name, DATE payDate);
  // The bonus round (1-5) of a year: its key year x 100 + round and, from
  // the year's bonus calendar, its name, pay date and setting. A year
  // without a calendar is the calendar read's error.
  long SetBonusRound(int round, int year);
  long GetBonusKey() const { return m_lBonusKey; }
  DATE GetBonusDate() const { return m_dtBonusDate; }
  long GetBonusSetting() const { return m_lBonusSetting; }
  const char* GetPrintKey() const { return m_szPrintKey; }
  const StCOMPINFO& GetCompany() const { return m_comp; }

  // Form catalogue of the kind's print function: the current entry (form
  // number -1) or entry n; its saved print settings or their defaults.
  long ReadFormSettings();
  long ReadFormEntry(StChohyoFormInfo* entry, short number, short* outNumber);
  long LoadPrintSettings(const StChohyoFormInfo& entry, StSHOSHIKIINFO* settings, int* found);
  static long SetDefaultShoshiki(const StChohyoFormInfo& entry, StSHOSHIKIINFO* settings);
  long SaveFormIndex(int layout);
  const StChohyoFormInfo& GetFormEntry() const { return m_form; }
  const StSHOSHIKIINFO& GetShoshiki() const { return m_shoshiki; }
  int GetLayoutNumber() const { return m_nLayout; }

  // The finished employee PDF: protected with the password (none when
  // empty), then titled with the form's name, the caller's company text,
  // the time and the system name. A failed step removes the file:
  // -33019 protection, -33015 properties.
  long SetPdfProperties(const char* callerText, const char* pdfPath, const CString& password);

  // The page head of a pay or bonus slip: title, company, department,
  // code, position, name, messages, payment date, tax reduction and the
  // support levy. Layout index 0-4 for the form stocks, -1 the list;
  // code style 0 "(000123)", 1 "000123".
  void FillPayCommonFields(StCMNPRINTFIELD& out, const StPHEDINFO& head, const StSHEDINFO& master,
                           const StPBPRNSTATE& settings, int layout, long employee, const char* name,
                           const char* department, int codeStyle) const;
  void FillBonusCommonFields(StCMNPRINTFIELD& out, const StBHEDINFO& head, const StSHEDINFO& master,
                             const StPBPRNSTATE& settings, int layout, long employee, const char* name,
                             const char* department, int codeStyle) const;
  // The fixed-amount tax reduction of the slip (zero outside June to
  // December 2024), and whether the child-rearing support levy applies.
  CY GetPayTaxReductionAmount(const StSHEDINFO& master) const;
  CY GetBonusTaxReductionAmount(const StSHEDINFO& master) const;
  int PayKodomoShienKinApplies() const;
  int BonusKodomoShienKinApplies() const;

  // 3 before 2025, else 4: the group of the year-end document's objects.
  static int GetYearEndFieldGroup(int year) { return year < 2025 ? 3 : 4; }

 private:
  void FillCommonFields(StCMNPRINTFIELD& out, const StSHEDINFO& master, const StPBPRNSTATE& settings, int layout,
                        long employee, const char* name, const char* department, int codeStyle) const;
  int m_nKind = 0;
  char m_szPrintKey[7] = {};  // as the menu row's print id
  std::vector<int> m_years;
  long m_lGroup = 0;
  long m_lPayYM = 0;
  DATE m_dtPayDate = 0;
  DATE m_dtBonusDate = 0;
  CString m_strBonusName;
  long m_lBonusKey = 0;
  long m_lBonusSetting = 0;
  int m_nYearDisplay = 0;
  StCOMPINFO m_comp{};
  StChohyoFormInfo m_form;
  StSHOSHIKIINFO m_shoshiki{};
  int m_nLayout = 0;
  ClSlipDataAccess* m_pAccess = nullptr;
  HGLOBAL m_hPrint1 = nullptr, m_hPrint2 = nullptr;
  HGLOBAL m_hPayHead = nullptr, m_hShed = nullptr;
};
