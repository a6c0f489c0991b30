// The electronic filing screens' data access: the filing columns of the
// current company's COMPT row, the lists the e-Tax and eLTAX writers walk
// and the output flags and dates. Three kept accessors (main, summary,
// detail) hold their rows until the next query on the same one. Results:
// 0, -10000 when an accessor cannot be made, or the data accessor's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ClDataAcr;

#pragma pack(push, 1)
// One company of the filing dialog; the first thirteen fields are the
// company query's row as bound.
struct __attribute__((packed)) StK090ROWDISPDATA {
  int32_t EtaxOutput;
  char UserDiscriminationNo[17];
  char CompanyName[41];
  char CompanyAddress1[41];
  char CompanyAddress2[41];
  double EtaxOutputDatetimeGensen;
  double EtaxOutputDatetimeHoutei;
  char ZeimusyoName[21];
  int32_t EtaxType;
  char GensenOfficeNo[11];
  int32_t EltaxOutput;
  char EltaxUserId[12];
  double EltaxOutputDatetimeSokatu;
  int32_t MyNumAuth;  // 0 no numbers, 1 a password is needed, 2 given
  char MyNumPass[21];  // kept zero: the password is never held in a row
  int32_t AllSlipsFlag;
  int32_t NcntYear;
};
// A municipality of the salary-payment summary.
struct __attribute__((packed)) StK090SOUKATU {
  int32_t PrefCode;
  char Text1[9];
  int32_t AreaCode;
  char Text2[21];
  int32_t Count;
};
// An employee reported to one municipality.
struct __attribute__((packed)) StK090CHOUSON {
  int32_t ShainID;
  double Date;
};
// An employee reported to a municipality, as the list of all of them holds
// one: with name, birth and retirement date and the municipality.
struct __attribute__((packed)) StK090DETAIL {
  int32_t ShainID;
  char Name[31];
  double BirthYMD;
  double TaishokuYMD;
  int32_t PrefCode;
  char PrefName[9];
  int32_t AreaCode;
  char AreaName[21];
};
// An employee of the year that a filing's selection leaves out: Reason 1
// the 社員区分 is empty, 2 no year-end row of the year, 3 the year-end row
// lacks its tax table, year-end kind or total pay, 4 (eLTAX only) no
// submission municipality; NoAddress 1 when the master's address is empty,
// 2 when it is and the personnel record holds an address.
struct __attribute__((packed)) StK090LEFTOUT {
  int32_t ShainID;
  char Name[31];
  int32_t Reason;
  int32_t NoAddress;
};
// A payment of the year the employee's year-end row does not hold: Kind 1
// a pay (Period its pay month yyyymm), 2 a bonus (Period yyyy*100 + the
// count); Amount its taxable total and Tax its tax (currency); PayDate
// its pay date of the pay calendars, 0 when they hold none.
struct __attribute__((packed)) StK090LATEPAY {
  int32_t ShainID;
  char Name[31];
  int32_t Kind;
  int32_t Period;
  int64_t Amount;
  int64_t Tax;
  double PayDate;
};
// An employee's texts a filing carries: name, its reading and address.
struct __attribute__((packed)) StK090SHAINTEXT {
  int32_t ShainID;
  char Name[31];
  char NameKana[31];
  char Address1[41];
  char Address2[41];
};
#pragma pack(pop)
static_assert(offsetof(StK090ROWDISPDATA, UserDiscriminationNo) == 4 &&
              offsetof(StK090ROWDISPDATA, CompanyName) == 21 && offsetof(StK090ROWDISPDATA, CompanyAddress1) == 62 &&
              offsetof(StK090ROWDISPDATA, CompanyAddress2) == 103 &&
              offsetof(StK090ROWDISPDATA, EtaxOutputDatetimeGensen) == 144 &&
              offsetof(StK090ROWDISPDATA, EtaxOutputDatetimeHoutei) == 152 &&
              offsetof(StK090ROWDISPDATA, ZeimusyoName) == 160 && offsetof(StK090ROWDISPDATA, EtaxType) == 181 &&
              offsetof(StK090ROWDISPDATA, GensenOfficeNo) == 185 && offsetof(StK090ROWDISPDATA, EltaxOutput) == 196 &&
              offsetof(StK090ROWDISPDATA, EltaxUserId) == 200 &&
              offsetof(StK090ROWDISPDATA, EltaxOutputDatetimeSokatu) == 212 &&
              offsetof(StK090ROWDISPDATA, MyNumAuth) == 220 && offsetof(StK090ROWDISPDATA, MyNumPass) == 224 &&
              offsetof(StK090ROWDISPDATA, AllSlipsFlag) == 245 && offsetof(StK090ROWDISPDATA, NcntYear) == 249 &&
              sizeof(StK090ROWDISPDATA) == 253);
static_assert(sizeof(StK090SOUKATU) == 42 && sizeof(StK090CHOUSON) == 12 && sizeof(StK090LEFTOUT) == 43 &&
              sizeof(StK090LATEPAY) == 67 && sizeof(StK090DETAIL) == 89 && sizeof(StK090SHAINTEXT) == 148);

class ClK090Access {
 public:
  ClK090Access();
  ~ClK090Access();
  ClK090Access(const ClK090Access&) = delete;
  ClK090Access& operator=(const ClK090Access&) = delete;

  // Replaces the first thirteen fields; the rest stay as they were.
  long GetComptInfo(StK090ROWDISPDATA* data);
  long UpdateComptInfo(const char* name, const char* address1, const char* address2, const char* userNo,
                       const char* office, const char* eltaxId, const char* officeNo, long etaxType);
  long GetNormalSoukatuData(long year, long* count);
  long GetNormalSoukatuRow(StK090SOUKATU* row, long i);
  long GetShyainChousonData(long year, long pref, long area, long* count);
  long GetShyainChousonRow(StK090CHOUSON* row, long i);
  long GetDetailSoukatuData(long year, long* count);
  long GetDetailSoukatuRow(StK090DETAIL* row, long i);
  long UpdateComptELTaxOutput(long flag);
  long UpdateComptELTax(long flag, double when);
  long UpdateComptETaxOutput(long flag);
  // Kind 0 the withholding-tax computation, 1 the legal-record summary.
  long UpdateComptETax(long kind, long flag, double when);
  // The year-end employees: all = 1 every complete record, else those
  // whose withholding slip must be filed; ids ascending.
  long GetNenchoShainData(long year, long* count, long all);
  long GetNenchoShainRow(int32_t* shain, long i);
  // The employees of the year (a year-end row or a pay of the year, not
  // marked out of the tallies) that the statutory report (eltax 0) or the
  // salary-payment report (eltax 1) leaves out, and those they file with
  // an empty address (Reason 0); ids ascending.
  long GetLeftOutShain(long year, long eltax, std::vector<StK090LEFTOUT>* out);
  // The year's pays and bonuses whose taxable amount or tax the
  // employee's year-end row does not hold in that pay's month or that
  // bonus's place; by id, pays before bonuses, by period.
  long GetLatePay(long year, std::vector<StK090LATEPAY>* out);
  // The names, readings and addresses of the employees whose year-end row
  // of the year the filings take (complete, not marked out of the
  // tallies); ids ascending.
  long GetShainTexts(long year, std::vector<StK090SHAINTEXT>* out);
  // One employee's taxable pays and bonuses of the year and their tax
  // (currency), from the pay rows themselves.
  long GetShainPaySum(long year, int32_t shain, int64_t* pay, int64_t* tax);

  const std::string& LastCall() const { return m_sql; }

 private:
  long Renew(ClDataAcr** holder, long kind, long rows, bool plain);
  long Write(const std::string& sql);
  ClDataAcr* m_main = nullptr;
  ClDataAcr* m_summary = nullptr;
  ClDataAcr* m_detail = nullptr;
  std::string m_sql;
};
