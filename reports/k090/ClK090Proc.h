// The electronic filing dialog's processing object: the company rows with
// their tally months, the saved all-slips choice, the forwarders to the
// filing data access, on the company that is current, and the services the
// writers of the filing files share (ClK090FilingFile.h), whose runs it
// forwards to them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win/cstring.h"

#include "ClK090Access.h"

class CWnd;
class CXMLDOMElement;
class ClXmlDom;
struct StNCNTINFO;
struct StNDATINFO;
struct StMNHTINFO;
struct StSHEDINFO;
struct StCOMPINFO;
struct StNTLKINFO;
struct StNSUMINFO;
class _CSysMngDB;
struct _SSRVDBINFO;
struct StAREAINFO;
struct StGYOSEIKIKANDATA;
struct K090EltaxFile;
class ClK090SalaryPaymentReport;
class ClK090StatutoryReport;
class K090RunLog;

#pragma pack(push, 1)
// A row's month of the withholding-tax computation and the second
// processing year-month.
struct __attribute__((packed)) StK090KYUYOTUKIINFO {
  int32_t TallyYM;
  int32_t SecondYM;
};
#pragma pack(pop)

class ClK090Proc {
  friend class ClK090FilingFile;
  friend class ClK090SalaryPaymentReport;
  friend class ClK090StatutoryReport;

 public:
  static constexpr long kFunction = 8090;  // saved dialog input, item 1: all slips

  ClK090Proc();
  ~ClK090Proc();
  ClK090Proc(const ClK090Proc&) = delete;
  ClK090Proc& operator=(const ClK090Proc&) = delete;

  void SetOwner(CWnd* owner) { m_owner = owner; }
  CWnd* Owner() const { return m_owner; }
  long Init();
  long Gengou() const { return m_gengou; }

  // One row per catalogued company, each company visited in turn; the
  // company current before is current again after, also on a failure.
  // 0, -11109 when the catalogue cannot be read, -25703 when the starting
  // company cannot be put back, or the failing step's code (no rows then).
  long LoadCompanies();
  // Appends the current company's row and tally month; nothing appended
  // on a failure.
  long AddCompanyRow(long srvDBNo);
  // Makes a company current without touching the user's saved choice.
  static long OpenSrvDB(long srvDBNo);
  long ReadyCompanyList();
  // The next catalogue entry; `end` 1 past the last one.
  long NextCompany(_SSRVDBINFO* entry, int* end);
  long FinishCompanyList();
  // A company name (CP932) as a file name holds it: \ / * : ? " < > |
  // become their full-width forms; double-byte characters stay whole.
  static std::string MakeSafeFileName(const char* name);

  // The e-Tax files of the withholding-tax computation (kind 0) for every
  // selected company into `folder` (ending with a separator), the result
  // log at GetRunLogPath(). 1 when the run reached its end, else the
  // failing code.
  long MakeETaxFile(int kind, const CString& folder, int count);
  // The date and time of an output ("" for none), the month of a tally,
  // both in the company's era display.
  void FormatDateTime(double when, CString* text) const;
  void FormatMonth(long ym, CString* text) const;
  // Whether a row's data let it be filed: e-Tax and eLTAX.
  static bool ReadyForETax(const StK090ROWDISPDATA& row);
  static bool ReadyForELTax(const StK090ROWDISPDATA& row);
  // What a row's filing data lack, as the dialog's remark column says it.
  static const char* ETaxRemark(const StK090ROWDISPDATA& row);
  static const char* ELTaxRemark(const StK090ROWDISPDATA& row);
  // The kind and tally period: general the tally month, special the half
  // year of the earlier of it and the current pay month.
  void PeriodText(long etaxType, long tallyYM, long nowYM, CString* text) const;
  void ClearRows();
  long GetRowCount() const { return static_cast<long>(m_rows.size()); }
  StK090ROWDISPDATA* GetRowDispData(long row) { return &m_rows[static_cast<size_t>(row)]; }
  StK090KYUYOTUKIINFO* GetKyuyoTukiInfo(long row) { return &m_months[static_cast<size_t>(row)]; }
  long GetSrvDBNo(long row) const { return m_numbers[static_cast<size_t>(row)]; }
  long GetCurSrvDBNo() const { return m_startCompany; }

  // The tally month: the processing month, or the next when pay months go
  // by the month paid in and a group pays the month after.
  static long ReadKyuyoTukiInfo(StK090KYUYOTUKIINFO* info);
  // The saved all-slips choice of the current company; 0 (and stored)
  // when none can be read.
  static long GetAllSlipsFlag();
  static long SetAllSlipsFlag(long flag);
  static void GetHalfYear(long ym, long* first, long* last);
  // 0 when a row of the procedure (1 e-Tax, 2 eLTAX selections) has a
  // year-end year later than the one supported.
  long CheckSupportedYear(long index) const;

  long UpdateComptInfo(const char* name, const char* address1, const char* address2, const char* userNo,
                       const char* office, const char* eltaxId, const char* officeNo, long etaxType);
  long UpdateComptETaxOutput(long flag);
  long UpdateComptETax(long kind, long flag, double when);
  long GetNormalSoukatuData(long year, int32_t* count);
  long GetNormalSoukatuRow(StK090SOUKATU* row, long i);
  long GetShyainChousonData(long year, long pref, long area, int32_t* count);
  long GetShyainChousonRow(StK090CHOUSON* row, long i);
  long GetDetailSoukatuData(long year, int32_t* count);
  long GetNenchoShainData(long year, int32_t* count, long all);
  long GetNenchoShainRow(int32_t* shain, long i);

  ClK090Access* Access() { return m_access; }

 private:
  long m_gengou = 0;
  CWnd* m_owner = nullptr;
  ClK090Access* m_access = nullptr;
  long m_startCompany = 0;
  _CSysMngDB* m_mngDB = nullptr;  // the data manager's, borrowed
  std::vector<int32_t> m_numbers;
  std::vector<StK090ROWDISPDATA> m_rows;
  std::vector<StK090KYUYOTUKIINFO> m_months;
  // ---- What the filing-file writers share, and their runs.
 public:
  // The document the current writer builds; made on first use.
  ClXmlDom* Xml();
  // Value elements of the filing files, each on a line of its own behind
  // `indent` tabs: the kinds "tel", "yymmdd", "yymm", "yy" and "kubun"
  // (case ignored). With wrap, a container `name` holds them one tab
  // deeper. -10000 when an element cannot be made; -10017, the date as
  // the detail, for a date no era covers.
  long AddTypeElement(CXMLDOMElement* parent, const char* name, const char* value, const char* kind, short indent,
                      bool wrap);
  long AddTelElement(CXMLDOMElement* parent, const char* value, short indent);
  // depth 1 era, year, month and day; 2 without the day; 3 era and year.
  long AddYmdElement(CXMLDOMElement* parent, const char* value, short indent, int depth);
  long AddKubunElement(CXMLDOMElement* parent, const char* value, short indent);
  // An era date typed as text ("令和6年4月1日") into its parts, each a
  // buffer of at least 10 bytes; a part the text lacks is made empty, an
  // era name not known an empty code.
  static void SplitWarekiText(std::string text, char* year, char* month, char* day, char* era);
  // The characters of the text that the receiving system refuses (mode 0
  // e-Tax, else eLTAX), in order of occurrence.
  static std::string GetNgChars(long mode, const char* text);
  // 1 when the text is accepted; else 0 and the log lines in `message`,
  // the company's "結果：失敗" heading before its first one.
  long ChkNgChars(long mode, const char* text, const char* code, std::string* message);
  void BeginNgCheck() { m_ngFirst = 1; }
  // The company list's date texts: "R.06/04/01 10:30" (western
  // "2024/04/01 10:30"), empty for no date; and a month as "令和 6年 4月".
  void FormatDateTime(double when, std::string* out);
  void FormatMonthEnd(long ym, std::string* out);
  // `text` cut to at most `bytes` bytes, never inside a CP932 character.
  static std::string CutBytes(const std::string& text, size_t bytes);

  // The one-month period that ends on a closing date.
  static void CalcMonthPeriod(double closing, double* start, double* end);
  // The first and last pay day (yyyymmdd) of the employee's year-end year.
  long CalcPayPeriod(long* start, long* end, const StNCNTINFO* ncnt, const StNDATINFO* ndat);
  // The same with the employee's master read already (`known`: it was found).
  long CalcPayPeriod(long* start, long* end, const StNCNTINFO* ncnt, const StNDATINFO* ndat, const StSHEDINFO& shed,
                     bool known);
#pragma pack(push, 1)
  // A pay header's month and pay period, as the pay period reads them.
  struct __attribute__((packed)) PayHead {
    int32_t PayYM;
    double PayStartYMD;
    double PayEndYMD;
  };
#pragma pack(pop)
  // The same with the employee's pay headers read already (any months,
  // by month).
  long CalcPayPeriod(long* start, long* end, const StNCNTINFO* ncnt, const StNDATINFO* ndat, const StSHEDINFO& shed,
                     bool known, const std::vector<PayHead>& heads);
  // 1 for a year-end adjustment target: adjusted, the main employer's
  // column and a total pay (currency) of at most 20,000,000 yen.
  static long ChkNenchoTaisho(long nenchoType, long zeihyoType, int64_t totalPay);
  // 0 when the employee's slip is left out of the year's file; `mark` 1
  // for a slip of a non-target filed from 2026 on.
  static long ChkShainOutput(long year, long nenchoType, long zeihyoType, int64_t totalPay, long* mark);
  static void AddGensenTotals(const StNDATINFO& ndat, int64_t* payTotal, int64_t* taxTotal);
  static long GetHouseLoanCount(const StNDATINFO& ndat);
  // The slips' texts: a personal number's text cleared from memory, the
  // filed code of a housing-loan kind (0-16), and the label "（n）" of the
  // n-th later dependant's number (from 0, the ninth for any later).
  // The personal number stored under `guid` (empty for none; the caller
  // wipes it after use), and the log of its reading for the employee and
  // the family member named.
  static std::string StoredNumber(const char* guid);
  static void LogNumberRead(long event, const StSHEDINFO& shed, const char* member);
  static void WipeText(std::string* s);
  static const char* HouseKindCode(long kind);
  static const char* LaterNumberLabel(long label);
  // The employees of the current municipality rows who left in their pay
  // period of the year; 0 or a negative message id.
  long CountShainInPeriod(long* count);
  // The report and retiree counts of the summary records of the first n
  // municipality rows (each row found kept in `found`, by municipality
  // row, when given); 0 or the search's negative result.
  long SumNsumCounts(long rows, long year, long* reportCount, long* retireCount,
                     std::vector<std::optional<StNSUMINFO>>* found = nullptr);
  // The masters, the year-end rows of `year` (the slip's columns) and the
  // pay headers of `months` months from firstYM of the employees whose ids
  // lie in from..to, each list in id order (the headers by id and month,
  // each with its employee's id): one statement each. 0 or the code.
  struct IdPayHead {
    int32_t ShainID;
    PayHead head;
  };
  static long ReadHouteiRows(long year, long from, long to, long firstYM, long months, std::vector<StSHEDINFO>* sheds,
                             std::vector<StNDATINFO>* ndats, std::vector<IdPayHead>* heads);
  // The name of a position (list 1014); kept for the rest of the company's
  // run while a filing run keeps them (see KeptLookups). 0, or the read's
  // code (the name then empty and not kept).
  long ReadPositionName(long code, std::string* name);
  // The company's own row of the personal-number history (its corporate
  // number or the store's key of it); kept the same way.
  void ReadCompanyNumberRow(StMNHTINFO* h);
  long GetAreaRowCount() const { return m_areaRows; }

  // The findings of an employee whose slip goes to the portal, added into
  // flags: 1 no birth date, 2 no address, 4 no furigana, 8 a furigana not
  // in half-width katakana and blanks.
  static void ChkShainData(const StSHEDINFO& shed, long* flags);
  // -25767 at the first employee of the row's company with a finding, 0
  // without one, or a negative code.
  long ChkCompanyShain(long row);
  // The employee check log of every row, opened for the user; 0, -10020
  // without a documents folder, -10015 when it cannot be created, or a
  // negative code of the walk.
  long OutputShainCheckLog();
  const std::string& GetShainLogPath() const { return m_shainLogPath; }
  // The all-employees choice 1 for every ticked row that has 0; a choice
  // that cannot be stored stops it with that row unchanged.
  long SetAllShainOutput();
  // The saved filer data of the salary-payment report (5100/2-8).
  static long ChkEltaxSetting();
  static void GetEltaxSetting(long branch, std::string* text);
  long UpdateComptELTaxOutput(long flag);
  long UpdateComptELTax(long flag, double when);

  // The e-Tax statutory-report file of every ticked company (kind 1) into
  // the folder, with the run log; 1 when every row was handled (failed
  // companies are logged and left without a file), -10007 for another
  // kind, or the negative code that broke the run off. The start company
  // and personal-number state are current again afterwards.
  long OutputETaxHouteiFile(long kind, const char* outputFolder, long selectedCount);
  // The statutory report's writer, which that call reaches.
  ClK090StatutoryReport& StatutoryReport() { return *m_statutory; }
  const std::string& GetRunLogPath() const { return m_runLogPath; }

  // The files' names: the user id and the company name with the
  // characters a file name cannot hold in full width.
  static std::string HouteiFileName(const char* userNo, const char* companyName, double when);
  static std::string EltaxFileName(const char* eltaxId, long position, long pref, long area, double when);
  // Saves the document readable and writable by its owner only; 0,
  // -10070 when it cannot be written, -10015 when its mode cannot be set.
  long SaveOwnerOnly(const char* winPath);
  // The personal-number state of the run: kept in memory at its start,
  // switched to each company's (unlocked when the row says its password
  // was given), put back at its end; never written anywhere.
  void KeepNumState();
  long SwitchNumState(const StK090ROWDISPDATA& row);
  long RestoreNumState();
  // The end of a statutory writer's run on every way out: the document
  // dropped, the start company and the personal-number state back; a
  // failure of either is the run's when it had none of its own (1 else).
  long EndStatutoryRun(long result, long start);
  // The name of the family member a personal-number GUID belongs to, from
  // the employee's family rows of GetFamilyInfo ("" when not there).
  static std::string FamilyNameOf(const char* guid, void* block, long rows);
  void SetAreaRowCount(long rows) { m_areaRows = static_cast<int32_t>(rows); }

  // ---- The salary-payment report (eLTAX).
  // The eLTAX files of every ticked company (kind 2), one per municipality
  // the company reports to, into the folder, with the run log; 1 when every
  // row was handled (failed companies are logged and left without a file),
  // -10007 for another kind, or the negative code that broke the run off.
  // The start company and personal-number state are current again after.
  long OutputELTaxFile(int kind, const CString& outputFolder, int selectedCount);
  // The salary-payment report's writer, which these calls reach.
  ClK090SalaryPaymentReport& SalaryPaymentReport() { return *m_salaryPayment; }
  // The employees of the year the filing of `kind` (1 the statutory
  // report, 2 the salary-payment report) leaves out: of the current
  // company, or of every company ticked for it as one text for the clerk
  // with their number in `count` (the start company current again after).
  long GetLeftOut(long kind, std::vector<StK090LEFTOUT>* out);
  // With `lateText`, the payments newer than the year-end rows the same way.
  long ListLeftOut(long kind, std::string* text, long* count, std::string* lateText = nullptr,
                   long* lateCount = nullptr);
  // The current company's pays and bonuses newer than the year-end rows.
  long GetLatePay(std::vector<StK090LATEPAY>* late);
  // One line each: code, name and the reason (or the payment and its
  // taxable amount), behind `indent`.
  static std::string LeftOutLines(const std::vector<StK090LEFTOUT>& out, const char* indent);
  static std::string LatePayLines(const std::vector<StK090LATEPAY>& late, const char* indent);
  // The characters of a CP932 text outside the agencies' character set
  // (JIS X 0208 and ASCII), in their order; empty when there are none.
  static std::string OutsideCharset(const char* text);
  // What would make a header field of the current company's files of
  // `kind` (0 the withholding tax, 1 the statutory report, 2 the
  // salary-payment report) one the agency refuses: one line each behind
  // `indent`, naming the company's field, the municipality or the
  // employee and the field; their number in `count`.
  long GetHeaderFindings(long kind, const char* indent, std::string* lines, long* count);
  // The same of every company ticked for `kind`, headed by company, as one
  // text for the clerk (the start company current again after).
  long ListHeaderFindings(long kind, std::string* text, long* count);
  // The current company's result lines of a written file: 結果：成功, or
  // the employees left out, the payments the year-end rows lack and a
  // result that is not full success; the run log's marks (0 for none).
  long PutLeftOut(K090RunLog* log, long kind);
  // The pay section's slip rows of the current company's year (line 1
  // every slip: persons, those without tax, pay, tax; line 3 the slips
  // filed with the agency) from the slips' own selections and amounts.
  static long ProposeSummaryPay(StNTLKINFO* row);
  // The eLTAX forms' default namespace for a run (see EfilingSchema.h).
  static std::string EltaxFormNamespace();
  // The receiving organisation's code (ORG1_CD) of a municipality: the
  // first five characters of its prefecture and area codes.
  static std::string EltaxOrg1(int32_t pref, int32_t area);
  // The employees whose remarks name a relative with retirement pay, per
  // company, of the last run; empty when there were none.
  const std::string& GetResultText() const;
  // That list in a log of its own beside the run logs (owner-only: it
  // names employees); 0 with its path, or -10020/-10015 with the detail
  // set when it cannot be written.
  long WriteRemarksLog(std::string* path) const;

 private:
  std::unique_ptr<ClK090StatutoryReport> m_statutory;
  std::unique_ptr<ClK090SalaryPaymentReport> m_salaryPayment;
  std::map<long, std::string> m_positionNames;
  bool m_keepPositions = false;  // also the company's number row, kept wiped
  // The closing dates of the pay groups' months (group, yyyymm), kept as
  // the positions' names are.
  std::map<std::pair<long, long>, long> m_groupCloses;
  long GroupClose(long group, long ym);
  // The positions' names, the pay groups' closing dates and the company's
  // number row kept while it lives (one company's files), forgotten and
  // wiped when it goes.
  struct KeptLookups {
    explicit KeptLookups(ClK090Proc* p);
    ~KeptLookups();
    KeptLookups(const KeptLookups&) = delete;
    KeptLookups& operator=(const KeptLookups&) = delete;
    ClK090Proc* proc;
  };
  std::string m_companyNumberRow;
  struct XmlDelete {
    void operator()(ClXmlDom* xml) const;
  };
  std::unique_ptr<ClXmlDom, XmlDelete> m_xml;
  int32_t m_ngFirst = 1;
  int32_t m_areaRows = 0;
  std::string m_shainLogPath;
  std::string m_runLogPath;
  long m_numAuth = 0;
  struct WipedText {
    std::string text;
    ~WipedText() { std::fill(text.begin(), text.end(), '\0'); }
  } m_numPass;
};
