// The processing object of the electronic distribution screen: the period
// being processed (pay month, bonus round or the year of the year-end
// documents), the years the screen offers, the form of the chosen print
// function with its print settings, and the per-employee PDF finishing
// (open password and document properties, in process).
#pragma once

#include <cstdint>
#include <vector>

#include "ClBonusSlipCells.h"
#include "ClCmnSupply.h"
#include "ClPaySumProc.h"
#include "ClSlipCells.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "print/PrnInfo.h"
#include "win/cstring.h"
#include "win/types.h"

class ClSlipDataAccess;
class ClScaleDlg;
class ClSupplyPage;
class CWnd;
class COleDateTime;
struct IDispatch;
struct StFORMINFO;
struct StSLIPNDATROW;
struct StVARNELEDUSERINFO;
struct StRESERVATIONLIST;

// One row of the read-status dialog's authentication view.
struct StT070STAFFAUTHENEDEMAIL {
  int32_t ShainID;
  char Name[31];
  int32_t State;  // as the service gives it; 2: the mail was read
};
// One row of its delivery view.
struct StT070STAFFDSHS {
  int32_t ShainID;
  char Name[31];
  int32_t Read;  // 1: the file was read
  char Date[26];  // yyyymmddhh... at its start; empty when not reserved
};

// What the preview of a run writes: the owner of its progress, the form's
// print settings, the file, the slip settings, the kind and the pay group;
// for the withholding slips the year and a selection flag for each row of
// the open year-end list.
struct StT070OUTPUTREQ {
  CWnd* pParent = nullptr;
  StSHOSHIKIINFO shoshiki{};
  CString strPath;
  StPBPRNSTATE slip;
  int nKind = 0;
  long lGroup = 0;
  int nYear = 0;
  std::vector<uint8_t> yearEndSelection;
};

class ClT070Proc : public ClPaySumProc {
 public:
  // Kinds of the screen.
  enum Kind : int { kPay = 0, kBonus = 1, kYearEnd = 2 };

  ClT070Proc();
  ~ClT070Proc() override;

  // Resets the period, reads the company and the pay counter for the kind
  // and builds the year list; 0 or a negative message id.
  long Init(int kind);
  // The kind whose catalogue, settings and layout are read next.
  void SetPrintKind(int kind);
  long MakeYearList();
  // The slip fills alone, for another screen's printing: the data access
  // and the company record; 0 or a negative message id.
  long InitSlipFill();
  // The pay group whose slip layouts LoadSlipLayouts reads.
  void SetPayGroup(long group) { m_lGroup = group; }
  // 1: the filled pages go to the print manager as printed sheets (two
  // copies a sheet) in place of the object's own engine.
  void SetPrintManagerOutput(int on) { m_nPrnMgrOutput = on; }
  // 1: the pay slip's fixed tax reduction by the past ledger's slots
  // (December 2023 and January 2024 by the company's year-end pay setting).
  void SetLedgerReductionSlots(int on) { m_nLedgerReductionSlots = on; }
  // 1: a print that asks its pay slips in order: the month's rows come a
  // run of the print order at a time (ClSlipDataAccess::ReadS020MonthRun)
  // and the company record of the year-to-date cells is read once, both
  // kept until ForgetPrintReads, which the owner calls as each print starts.
  void KeepPrintReads(int on);
  void ForgetPrintReads();
  const std::vector<int>& GetYearList() const { return m_years; }
  long LoadPayCounter();

  // The two print orders of the current pay month or bonus round (every
  // employee with a header, those locked) into blocks the object keeps
  // until the next read or its end.
  long ReadPrintOrderLists(int kind, HGLOBAL* out1, long* count1, HGLOBAL* out2, long* count2);

  // Record readers of the slip fills: each replaces the block it keeps.
  // The pay header of (employee, pay month), zeroed when there is none;
  // the employee's master record.
  long ReadPayHeader(long employee, long payYM);
  long ReadEmployees(long employee);
  // The month's overtime breakdown of the employee (a zeroed record when
  // there is none); a failed read leaves no block and gives its error.
  long ReadOvertime(long employee, long payYM);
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

  // The slip of the ordinal-th selected employee on layout number 1-6
  // (others as 1) of the kind (0 pay, 1 bonus) into the engine's form.
  // Pay and bonus slips on the five form stocks and on the monochrome
  // list are filled.
  virtual void FillSlipFields(long ordinal, int layout, const StPBPRNSTATE& settings, int kind);

  // The slip layouts of the five form stocks (KF210, KF211, KF230, KF231,
  // KF232): the pay group's for pay, the company's bonus layouts for a
  // bonus; a stock without one has only empty cells.
  long LoadSlipLayouts(int kind);
  // The names of the pay header's own items, from the item master.
  long LoadPayItemNames();
  // The ordinal-th (from 1) selected employee of the settings' list made
  // current: header, attendance, payment, deduction and bank rows and the
  // master record; its id, name and department short name. -10450 with
  // "印刷対象社員がいません。" past the last one.
  long ReadPayTarget(long ordinal, const StPBPRNSTATE& settings, long* employee, CString* name,
                     CString* department) {
    return ReadSlipTarget(kPay, ordinal, settings, employee, name, department);
  }
  void ReleaseStaffData();
  // Title and value of a pay slip cell: group 0 attendance, 1 payment, 2
  // deduction; `out` 1 for a payment or deduction item of attribute 3.
  void FormatPayCell(int group, const char* code, const StPBPRNSTATE& settings, CString& label, CString& value,
                     int* out);
  // The breakdown table of the envelope stocks (32 rows on KF211, 20 on
  // KF232): the parts of each aggregated payment, then of each aggregated
  // deduction, from the group's item settings.
  void FillPayBreakdown(StPRNPAIR* pairs, int capacity, const std::vector<CString>& payCodes,
                        const std::vector<CString>& kojoCodes, const StPBPRNSTATE& settings);
  // A standard item of the employee by its code: the item master's name
  // and the amount (zero-print modes as for the cells); nothing when the
  // employee has no such item.
  void FormatItemByCode(const char* code, const StPBPRNSTATE& settings, int listFlag, CString& label,
                        CString& value) const;
  // The extra cells of a pay slip (unit price, the health-insurance
  // breakdown premiums, standard remuneration, bases, fractions, year-end
  // adjustment, payment form, tax table, insurance classes); any other code
  // leaves both texts empty.
  void FormatPayExtra(const char* code, const StPBPRNSTATE& settings, int index, int listFlag, CString& label,
                      CString& value) const;
  // The bonus twins: the bonus header of (employee, round), the bonus
  // system items' names, the ordinal-th chosen employee's round made
  // current (as ReadPayTarget; a failed department look-up fails it), the
  // shared bonus cell rules over the current employee's blocks, and one
  // bonus slip page (KF210 index 0 ... KF232 4) by the bonus statement
  // print's own fill.
  long ReadBonusHeader(long employee, long bonusKey);
  StBHEDINFO GetBonusHeader() const;
  long LoadBonusItemNames();
  long ReadBonusTarget(long ordinal, const StPBPRNSTATE& settings, long* employee, CString* name,
                       CString* department) {
    return ReadSlipTarget(kBonus, ordinal, settings, employee, name, department);
  }
  long ReadSlipTarget(int kind, long ordinal, const StPBPRNSTATE& settings, long* employee, CString* name,
                      CString* department);
  ClBonusSlipCells BonusCells();
  void FillBonusSlip(long ordinal, int index, const StPBPRNSTATE& settings);
  // The grade (0 none) of a standard monthly remuneration of the pay
  // header: kind 0 health, 1 nursing care, 2 pension, 3 pension fund.
  int PayGrade(int kind, int64_t remuneration) const;
  // The foot of the current pay header, for the total rows.
  StSLIPFOOT PayFoot() const;
  // One pay slip page: KF210 (index 0) or KF211 (1); KF230 (2) or KF232
  // (4); KF231 (3).
  void FillPaySlipKF210(long ordinal, int index, const StPBPRNSTATE& settings);
  void FillPaySlipKF230(long ordinal, int index, const StPBPRNSTATE& settings);
  void FillPaySlipKF231(long ordinal, int index, const StPBPRNSTATE& settings);
  // The monochrome statement: fixed cells and the employee's own rows in
  // three columns, longer columns when the rows do not fit, the foot, the
  // year-to-date totals and, under the labour-standards mode, the paid-leave
  // block.
  void FillPaySlipA4YOKO(long ordinal, const StPBPRNSTATE& settings);
  // The bonus statement on the same list: the bonus's fixed cells, the
  // round's own rows and the year-to-date totals; no paid-leave block.
  void FillBonusSlipA4YOKO(long ordinal, const StPBPRNSTATE& settings);
  // The statement's variant: 1 (longer columns) when the employee's own
  // attendance rows (those of the paid-leave day kinds not counted), payment
  // rows or deduction rows do not fit, the deductions' room ending at the
  // 1-based position of the last fixed tax code.
  // Labour-standards flags of the current employee's month: hourly paid
  // leave (first and third) and substitute leave (second and fourth); all 0
  // unless the labour-standards mode is 1. Only mode 1 (the attendance
  // rows) is built.
  void GetLaborLawFlags(int flags[4], long employee, int mode) const;
  static int ListVariant(long kintaiRows, long shikyuRows, long kojoRows, int lastTaxPosition);

  // One slip page of each layout as the distribution lays it (one copy a
  // page; KF230 and KF232 in their part of the longest rows; KF232 without
  // its breakdown table when the envelope option is 1), and the page handed
  // to the form: 0, or -10450 when the lists cannot be had.
  static void MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF210PRINTFIELD& rec, ClSupplyPage& page);
  static void MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF211PRINTFIELD& rec, ClSupplyPage& page);
  static void MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF230PRINTFIELD& rec, ClSupplyPage& page);
  static void MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF231PRINTFIELD& rec, ClSupplyPage& page);
  static void MakeSlipPage(const StCMNPRINTFIELD& cmn, const StKF232PRINTFIELD& rec, int fuutoOption,
                           ClSupplyPage& page);
  static void MakeSlipPage(const StCMNPRINTFIELD& cmn, const StA4YOKOPRINTFIELD& rec, ClSupplyPage& page);
  long PrintOutKF210(const StCMNPRINTFIELD& cmn, const StKF210PRINTFIELD& rec);
  long PrintOutKF211(const StCMNPRINTFIELD& cmn, const StKF211PRINTFIELD& rec);
  long PrintOutKF230(const StCMNPRINTFIELD& cmn, const StKF230PRINTFIELD& rec);
  long PrintOutKF231(const StCMNPRINTFIELD& cmn, const StKF231PRINTFIELD& rec);
  long PrintOutKF232(const StCMNPRINTFIELD& cmn, const StKF232PRINTFIELD& rec);
  long PrintOutA4YOKO(const StCMNPRINTFIELD& cmn, const StA4YOKOPRINTFIELD& rec);
  void SetFuutoOption(int option) { m_nFuutoOption = option; }

  // Opens the current form ("pform\<form>.crf" in the program folder) in
  // the object's engine and applies the page's parts and objects. Faults
  // go to the detail message only.
  virtual void SetFormData(const StFORMINFO& page);

  // The slips of the selected entries of the print manager's split list
  // in one PDF, which then opens with the desktop's program: 0; 27624 when
  // the clerk stopped it; -27602 when the engine or the file failed.
  long WritePreviewPdf(const StT070OUTPUTREQ& request);
  // The folder of the unprotected previews, readable by its owner only;
  // `fresh` (a screen's first preview) empties it of what an earlier run
  // left, later previews keep the files a viewer may still hold open: 0, or
  // -10015 when it cannot be made. The screen removes it when it closes.
  static long MakePreviewFolder(CString& folder, bool fresh = true);
  static void RemovePreviewFolder();
  // The slips of the chosen employees' ordinals in one file, the progress
  // shown and its abort honoured when given: 0, 27624 or -27602.
  long WritePagesPdf(const std::vector<long>& ordinals, const StT070OUTPUTREQ& request, ClScaleDlg* progress);
  // The ordinal-th chosen employee's slip alone in the request's file (the
  // engine is kept for the next employee); 0 or -27602. The caller protects
  // and titles it (SetPdfProperties).
  long WriteEmployeePdf(long ordinal, const StT070OUTPUTREQ& request);
  // The engine of the output run, made when there is none: 0 or -27602.
  long CreateEngine();
  void ReleaseEngine();
  void SetFormName(const char* form) { m_form.strForm = form; }
  void SetShoshiki(const StSHOSHIKIINFO& s) { m_shoshiki = s; }

  // The year-end list of a year (selection 0 all, 1 left within the year,
  // 3 in office at its end, other: left between the two dates, yyyymmdd);
  // its row `index`, an empty kind text given the default ("役員報酬" for
  // an officer, else "給与・賞与"); and the totals the screen shows of its
  // rows (total pay, income after the employment deduction, income
  // deductions, tax). 0, -10007, -10008 without the reader, or its error.
  // Opening stores the default kind text into each year-end record that
  // has none (a failed write ends the opening with its error and detail).
  long OpenYearEndList(long year, long selection, long from, long to, long* count);
  long SetDefaultKindText(long year, long employee, const char* text);
  long GetYearEndRow(StSLIPNDATROW* row, long index);
  long SumYearEndTotals(CY totals[4], long count);

  // 3 before 2025, else 4: the group of the year-end document's objects.
  static int GetYearEndFieldGroup(int year) { return year < 2025 ? 3 : 4; }

  // The withholding slip of the ordinal-th (from 1) selected row of the open
  // year-end list (one selection flag a row) into the engine's GENSEN form;
  // the two counts are not read. Faults: the detail message and print
  // error -10450, nothing handed to the form.
  void MakeWithholdingSlip(int year, long ordinal, long pages, long unused, const std::vector<uint8_t>& selection);
  // The pay period ending on a closing date (yyyymmdd): the whole month
  // when it is the month's last day, else from the day after it a month
  // before.
  static void GetPeriodOfClosingDate(long closing, long* from, long* to);

  // The screen's combos (kind -1 pay groups, 0 pay months, 1 bonus rounds,
  // 2 years) with the values behind their items, the saved or current
  // entry selected; 0 or a negative id.
  long FillPeriodCombo(CWnd* dlg, int kind, UINT id, long ym);
  long GetGroupIdAt(int pos) const;
  long GetMonthAt(int pos) const;
  // Bonus year and round (0 0 when there is no such item).
  void GetBonusAt(int pos, int* year, int* round) const;
  int GetYearAt(int pos) const;
  // The pay date of a group's month as yyyymmdd (0 without a calendar).
  long PayDateOf(long group, long ym) const;
  // The service's distribution users of the company: 0, -10000, -27605.
  long GetDistributionUsers(long companyId, StVARNELEDUSERINFO** list, long* count);
  // Frees such a list; the service's PDF passwords in it are wiped first.
  static void FreeUsers(StVARNELEDUSERINFO*& users, long count);
  // The read-status lists: each user the service registered (status not
  // 0) with the count of those whose authentication mail was read
  // (status 2); each delivered file of the kind and period with a user (of
  // the current pay group for pay) and the count of those read; 0, -10000,
  // -27605.
  long GetUserStatusList(long companyId, long* readCount, std::vector<StT070STAFFAUTHENEDEMAIL>* list);
  long GetReadStatusList(long companyId, int kind, const char* period, long* readCount,
                         std::vector<StT070STAFFDSHS>* list);
  // 1 when the service holds a company of the own name (spaces ignored).
  int IsCompanyRegistered();
  // 0 when a file of the company's cabinets for the kind and period is
  // unread and due (its date empty or not after the service's time); 1
  // otherwise, also when the service cannot be asked.
  static int CheckPendingFiles(long companyId, int kind, const char* period);
  // The release of a company's stuck update lock over `owner`: without a
  // company or a lock state -27609, a lock not held -27610, a held one
  // after Yes to 27629 (27630; a failed release -27609).
  static void ReleaseUpdateLock(CWnd* owner, long companyId);
  // The reservations of the linked company (count 0 without a link).
  void GetReservations(long* count, StRESERVATIONLIST** list);
  // The reserved employees whose mail address changed since the service
  // registered it: 1 with their lines in the report, else 0.
  int ListChangedMailReservations(long companyId, CString* report);
  // The date and hour at the start of a text ("yyyymmddhh..."); false when
  // they are no time.
  static bool ParseDateHour(const char* text, COleDateTime* out);
  // The registration time in characters 11-24 of a reservation key.
  static bool ParseReservationTime(const char* text, COleDateTime* out);
  // A yyyymmdd date as an OLE date (0 for none).
  static DATE YmdDate(long ymd);

 private:
  // The closing date (yyyymmdd, 0 none) of a pay group's month: the pay
  // calendar's, else the pay counter's closing day; and the window of pay
  // periods of a year-end year by its month basis (0 January-December, 1
  // from the December before, 2 from February), from the employee's pay
  // headers where they cover its ends.
  long ClosingDateOfMonth(long group, long ym) const;
  long HireWindow(int year, int basis, long employee, long group, long* start, long* end) const;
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
  std::vector<long> m_groupIds, m_months;
  std::vector<int> m_bonusYears, m_bonusRounds;
  long SendPage(ClSupplyPage& page);
  // One slip filled and added to the engine's PDF; false when the fill made
  // no form. Raises _com_error.
  bool OutputSlipPage(long ordinal, const StT070OUTPUTREQ& request);
  bool BeginPaySlip(long ordinal, int index, const StPBPRNSTATE& settings, StCMNPRINTFIELD& cmn);
  // n cells of a layout column into pairs: the group's rules (group -1
  // none), then where they know nothing the standard items and the extra
  // cells as the chain asks; aggregated codes collected; the rows in use.
  enum : int { kT070Items = 1, kT070Extras = 2 };
  int FillPayCells(int group, const char* first, int n, StPRNPAIR* pairs, const StPBPRNSTATE& settings, int index,
                   int chain, std::vector<CString>* aggregated);
  bool BeginBonusSlip(long ordinal, int index, const StPBPRNSTATE& st, StCMNPRINTFIELD& cmn);
  // One cell and one column of the monochrome statement (list flag 1).
  void ListCell(int kind, int group, const char* code, const StPBPRNSTATE& st, bool extra, CString& label,
                CString& value);
  void ListColumn(int kind, int group, const std::vector<const char*>& entries, const std::vector<CString>& own,
                  const std::vector<int32_t>* kinds, int capacity, bool extra, StPRNPAIR* out, int room,
                  const StPBPRNSTATE& st);
  // A total row (0-9) of the pay foot.
  void SlipTotalRow(int row, const StPBPRNSTATE& st, StPRNPAIR& pair);
  // The breakdown of the health-insurance premium on KF210 and KF211: its
  // parts as deduction cells when they fit the working layout, else as
  // the two texts (0) of the pay header; 1 when not asked.
  long AdjustKenpoCells(int index, const StPBPRNSTATE& st, CString* text1, CString* text2);
  static StKF210PRINTFIELD SlipRecordKF210(const StKF211PRINTFIELD& rec, const CString& kenpo);
  HGLOBAL m_hBonHead = nullptr, m_hBonShikyu = nullptr, m_hBonKoujyo = nullptr, m_hBonKintai = nullptr,
          m_hBonBank = nullptr, m_hBonStan = nullptr, m_hBonShikyuSys = nullptr, m_hBonKoujyoSys = nullptr;
  long m_lBonShikyu = 0, m_lBonKoujyo = 0, m_lBonKintai = 0, m_lBonBank = 0, m_lBonStan = 0;
  StMLAYINFO m_layouts[5] = {};
  bool m_layoutStored[5] = {};
  StMLAYINFO m_workLayouts[5] = {};
  HGLOBAL m_hItemNames = nullptr;
  long m_lItemNames = 0;
  HGLOBAL m_hPayShikyu = nullptr, m_hPayKoujyo = nullptr, m_hPayKintai = nullptr, m_hPayBank = nullptr;
  long m_lPayShikyu = 0, m_lPayKoujyo = 0, m_lPayKintai = 0, m_lPayBank = 0;
  StPAYSUMPAY m_ytd{};
  // The pay summary of `employee` up to the pay month into m_ytd; false
  // (the print manager told) when it cannot be made.
  bool LoadPayYtd(long employee);
  HGLOBAL m_hPayStan = nullptr;
  long m_lPayStan = 0;
  HGLOBAL m_hPayZan = nullptr;
  ClSlipDataAccess* m_pAccess = nullptr;
  int m_nKeepPrintReads = 0;
  IDispatch* m_pEngine = nullptr;
  IDispatch* m_pForm = nullptr;
  IDispatch* m_pObjects = nullptr;
  int m_nPdfOutput = 0;
  int m_nFuutoOption = 0;
  int m_nPrnMgrOutput = 0;
  int m_nLedgerReductionSlots = 0;
  HGLOBAL m_hPrint1 = nullptr, m_hPrint2 = nullptr;
  HGLOBAL m_hPayHead = nullptr, m_hShed = nullptr;
};
