// The electronic filing dialog's processing object: the company rows with
// their tally months, the saved all-slips choice and the forwarders to the
// filing data access, on the company that is current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/cstring.h"

#include "ClK090Access.h"

class CWnd;
class CXMLDOMElement;
class ClXmlDom;
class _CSysMngDB;
struct _SSRVDBINFO;

#pragma pack(push, 1)
// A row's month of the withholding-tax computation and the second
// processing year-month.
struct StK090KYUYOTUKIINFO {
  int32_t TallyYM;
  int32_t SecondYM;
};
#pragma pack(pop)

class ClK090Proc {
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
  // The all-slips flag stored 1 for every selected company without it;
  // the starting company current again after. 0 or the failing code.
  long SetAllSlipsForSelected();
  // A company name (CP932) as a file name holds it: \ / * : ? " < > |
  // become their full-width forms; double-byte characters stay whole.
  static std::string MakeSafeFileName(const char* name);

  // The e-Tax files of the withholding-tax computation (kind 0) for every
  // selected company into `folder` (ending with a separator), the result
  // log in LogPath. 1 when the run reached its end, else the failing code.
  long MakeETaxFile(int kind, const CString& folder, int count);
  // 1 when the text holds none of the check list's characters; else 0 and
  // the log lines in `lines` ("結果：失敗" first for a company's first).
  long CheckETaxChars(int list, const char* text, const char* item, std::string* lines);
  // A typed value ("tel", "yymmdd", "yymm", "yy", "kubun") as children of
  // the element, created under `parent` first when `create` is 1.
  long WriteTypedElement(CXMLDOMElement* parent, const char* name, const char* value, const char* kind,
                         short indent, int create);
  // A Japanese-era pay-day text cut into year, month, day and era code.
  static void SplitWarekiDate(const char* text, std::string* year, std::string* month, std::string* day,
                              std::string* era);
  CString LogPath;  // the result log of the last run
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
  std::unique_ptr<ClXmlDom> m_xml;
  int m_firstFailure = 1;
  std::vector<int32_t> m_numbers;
  std::vector<StK090ROWDISPDATA> m_rows;
  std::vector<StK090KYUYOTUKIINFO> m_months;
};
