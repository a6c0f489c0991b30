// ClConvRecord: the record transforms of the merged conversion, one member
// per target table, turning the rows of the older payroll product (kinds
// ending in P) and of the personnel product (ending in 1 or 0) into the
// current records. Stateless; results 0, -10007 for a null output (nothing
// written), else the negative result of a lookup. The target is zeroed by
// the caller; what a member does not set stays 0 or empty. "Now" comes from
// convhook::RecordNow, once per call.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "TblRecords.h"

namespace convhook {
// The conversion's clock (local time as an OLE date); tests may set it.
extern double (*RecordNow)();
}  // namespace convhook

// The older rows as the reader's holders bind them (sizes checked against
// the holders in the tests).
#pragma pack(push, 1)
struct __attribute__((packed)) StConvKSYK {  // KSYKP, KSYK1
  int32_t Value1, Value2;
};
struct __attribute__((packed)) StConvKANO {  // KANOP, KANO1
  int32_t KinoNo;
  char Caption[41];
  char KeyCode[5];
};
struct __attribute__((packed)) StConvSDBK {  // SDBKP, SDBK1
  double CreateYMD, UpdateYMD;
  int32_t SchemaVersion;
};
struct __attribute__((packed)) StConvBUMNP {
  int32_t DaiIchiCode, ChuIchiCode, ShoIchiCode;
  double CreateYMD, UpdateYMD;
  int32_t DeptCode;
  char DeptName[21];
  char DeptPrintName[31];
};
struct __attribute__((packed)) StConvBANKP {
  int32_t BankCode;
  double CreateYMD, UpdateYMD;
  char BankName[31];
  char BankNameKana[31];
};
struct __attribute__((packed)) StConvSITNP {
  int32_t BankCode, ShitenCode;
  double CreateYMD, UpdateYMD;
  char BranchName[31];
  char BranchNameKana[31];
};
struct __attribute__((packed)) StConvAREAP {
  int32_t KenCode, AreaCode;
  double CreateYMD, UpdateYMD;
  char JichitaiCode[7];
  char ShiteiBango[6];
  char KenName[9];
  char ShityosonName[21];
};
struct __attribute__((packed)) StConvITEMP {
  char ItemID[9];
  double CreateYMD, UpdateYMD;
  char ItemName[13];
  int32_t ItemType, PayBonusType, SysFreeType, ItemKind, DayKind;
  int32_t Flags[37];  // from KoteiHendoYN on, as the current record has them
};
struct __attribute__((packed)) StConvNOWPP {
  double CreateYMD, UpdateYMD;
  int32_t NowYM, SecondYM;
};
struct __attribute__((packed)) StConvNOWD0 {  // personnel version 10000
  double CreateYMD, UpdateYMD;
  int32_t StandardYM, StandardYMYN, StartYY;
  int32_t Months[4];  // two pairs of current and next month
};
struct __attribute__((packed)) StConvNOWD1 {  // personnel version 20000
  double CreateYMD, UpdateYMD;
  int32_t StandardYM, StandardYMYN, StartYY;
  int32_t Months[6];  // three pairs
};
struct __attribute__((packed)) StConvYAKUP {
  int32_t YakushokuId;
  double CreateYMD, UpdateYMD;
  char YakushokuName[21];
};
struct __attribute__((packed)) StConvGITMP {
  int32_t GroupId;
  char ItemId[9];
  double CreateYMD, UpdateYMD;
  char Formula[257];
  char FormulaItem[20][9];
};
struct __attribute__((packed)) StConvSHUYP {  // one dependant of the payroll product
  int32_t ShainId, Oiban;  // member 0 the spouse
  double CreateYMD, UpdateYMD;
  int32_t HaiguushaType, HaiguushaFlag;
  char Name[31];
  char NameKana[7];
  double BirthYMD;
  int32_t Dokyo, FuyoType, ShogaishaType;
};
struct __attribute__((packed)) StConvPRIFP {
  int32_t Kbn;
  double CreateYMD, UpdateYMD;
  char Title[33];
  char Keisho[7];
  int32_t PrintYN[7];  // employee, department, amounts, pay, fractions, year-end, pay date
  double SikyuYMD;
  char Msg[3][31];
  int32_t FuutoShukeiPrintYN;
};
struct __attribute__((packed)) StConvPRI2P {
  int32_t Kbn;
  double CreateYMD, UpdateYMD;
  int32_t ZengetsuPrintYN, HasuUchiwakePrintYN;
};
struct __attribute__((packed)) StConvPCNTP {
  int32_t GroupId;
  double CreateYMD, UpdateYMD;
  char GroupName[31];
  int32_t SelectFlag, ExtraFlag;
  double ExtraDate1, ExtraDate2;
  int32_t CurrentPayYM;
  double CurrentCloseDate, CurrentPayDate;
  int32_t CurrentCloseYM, CurrentPayDateYM, CloseDay, PayDay;
};
struct __attribute__((packed)) StConvBCLDP {
  int32_t ShoriYear;
  double CreateYMD, UpdateYMD;
  struct __attribute__((packed)) Round {
    char Name[19];
    double Date;
    int32_t Setting;
  } Rounds[5];
};
struct __attribute__((packed)) StConvCount {  // BCNTP (two numbers), NCNTP (one)
  double CreateYMD, UpdateYMD;
  int32_t Value1, Value2;
};
struct __attribute__((packed)) StConvSKDAP {  // SKDAP, GHDAP
  int32_t ShainID;
  double CreateYMD, UpdateYMD;
  unsigned char Values[116];  // day counts, amounts, revision month and flags
};
struct __attribute__((packed)) StConvTIMEP {
  int32_t ShainID;
  double CreateYMD, UpdateYMD;
  int32_t Totals[15];
};
struct __attribute__((packed)) StConvTME2P {
  int32_t ShainID;
  double CreateYMD, UpdateYMD;
  int32_t Totals[9];
};
struct __attribute__((packed)) StConvPHEDP {
  int32_t PayYM, ShainID, GroupID, BumonID;
  double CreateYMD, UpdateYMD, PayStartYMD, PayEndYMD;
  int32_t SimePayYM, PayPayYM, BasepayType, ShugyoType, ShainType;
  unsigned char Rest[648];  // from BasepayKin to PrevHasuType, as the current record
};
struct __attribute__((packed)) StConvBKINP {
  int32_t ShoriYearCount, ShainId;
  char KintaiId[9];
  double CreateYMD, UpdateYMD;
  int32_t ItemKind, DayKind;
  char ItemName[13];
  int32_t TimeCount;
};
#pragma pack(pop)
// DLGIP, DLGI1 and SCDLP are the layouts of the current records.
// SGRP1, SSTD1 (SSTD0 its first 85 bytes), STDT1, STDF1 and STDS1 are the
// layouts of the current records.
#pragma pack(push, 1)
// A transfer-source bank of the payroll company record (89 bytes).
struct __attribute__((packed)) StConvCompBank {
  int32_t BankCode, ShitenCode, KamokuCode, KozaNo;
  char FdCode[11];
  char Meiginin[31];
  char MeigiKana[31];
};
struct __attribute__((packed)) StConvCOMPP {
  int32_t Key;
  double CreateYMD, UpdateYMD;
  char CompanyName[41], CompanyNameKana[41], CompanyZipCode[9], CompanyAddress1[41], CompanyAddress2[41];
  char CompanyTel[14], CompanyFax[14], Biko[81];
  int32_t JigyonushiStatusCode;
  char JigyonushiName[31];
  int32_t Gyoushu, GengoHyoji, EigyoKeitai, PaySystem;
  char DataFolder[257];
  StConvCompBank Bank[5];
  int32_t ShugyoNissu, ShugyoTimeDay, ShugyoTimeMonth, ShokyuTsuki, IncomeTaxKeisanHoho, PayYMKijun, NenchoType,
      NenchoPayType, ShikyuKinHasu, ShikyuGengakuKinHasu, KojoKinHasu, SeihoHasuAdjust, SonpoHasuAdjust,
      HasuAdjustType;
  int64_t HasuKin;
  int32_t KyushokuSikyukinRate, ShahoChoshuHoho, TotalReturnsFlag;
  char KenpoSeiriKigo1[7], KenpoSeiriKigo2[9], KenpoCompanyNo[11];
  int32_t Kenpo[4], Kaigo[4];  // pay employee, pay company, bonus employee, bonus company
  char KoseiSeiriKigo1[7], KoseiSeiriKigo2[9], KoseiCompanyNo[11];
  int32_t Kosei[4];
  char KikinNo[13], KikinCompanyNo[11];
  int32_t Kikin[8];  // male pay, female pay, male bonus, female bonus (employee, company)
  int32_t KoyoType, KoyoKeisanType, KoyoFutanRateShain, KoyoFutanrateCompany;
  char KoyoCompanyNo1[5], KoyoCompanyNo2[7], KoyoCompanyNo3[2];
  int32_t RodoKinTsukinhiAnbun;
  char RodoNoFuken[3], RodoNoShoshou[2], RodoNoShokatsu[3], RodoNoKikanNo[7], RodoNoEdaNo[4];
  int32_t RosaiFutanRate, JidoTeateKyoshutsuKinRate;
};
struct __attribute__((packed)) StConvCompExt {  // COM2P, COM3P: two values after the header
  int32_t Key;
  double CreateYMD, UpdateYMD;
  int32_t Value[2];
};
struct __attribute__((packed)) StConvCOM4P {
  int32_t Key;
  double CreateYMD, UpdateYMD;
  int32_t Hasuu[5];  // health, care, pension, fund, employment
};
struct __attribute__((packed)) StConvCOM5P {
  int32_t Key;
  double CreateYMD, UpdateYMD;
  int32_t Reserved[2];
  char GensenOfficeNo[11];
  char GensenRefNo[21];
  int32_t Rest[3];
};
struct __attribute__((packed)) StConvCOMP1 {
  int32_t CompanyID;
  double CreateYMD, UpdateYMD, AppliedStartYMD, AppliedEndYMD;
  char CompanyName[41], CompanyNameKana[41], CompanyZipCode[9], CompanyAddress1[41], CompanyAddress2[41];
  char CompanyTel[14], CompanyFax[14], Biko[81];
  int32_t JigyonushiStatusCode;
  char JigyonushiStatusName[21];
  char JigyonushiName[31];
  int32_t Gyoushu, GengoHyoji, NotationMode, EigyoKeitai;
};
// The company records the company transform reads, zero where not read.
struct __attribute__((packed)) StConvCompSources {
  StConvCOMPP comp;
  StConvCompExt com2, com3;
  StConvCOM4P com4;
  StConvCOM5P com5;
  StConvCOMP1 comp1;
};
#pragma pack(pop)
// An employee the employee importer wrote, for the later employee tables:
// origin 0 payroll only, 2 in both products, 1 personnel only.
struct StMergeShain {
  int32_t ShainID;
  int32_t Origin;
};
// ITEM1 is the layout of StSJIMINFO, IMDT1 of StIMDTINFO, HTDT1 of
// StHTDTINFO; BUMN1, HIST1, WKCL1, WKDT1 and RESN1 are the current records.

// The register's industrial-accident mark of every converted employee,
// read once at the first header that asks (SHEDT), so that the headers of
// a whole table need no search of the register each.
class ClConvPayMarks {
 public:
  // 1 and the employee's mark when its row is there, 0 when not; the
  // read's failure, negative, when the register cannot be read.
  long Find(int32_t shainId, int32_t* rosaiType);

 private:
  bool m_read = false;
  std::unordered_map<int32_t, int32_t> m_marks;
};

class ClConvRecord {
 public:
  // Source 1 takes the payroll values, any other the personnel ones; the
  // third value is always 7.
  int MakeKsykInfo(long source, long p1, long p2, long q1, long q2, StKSYKINFO* out) const;
  // Mode 0 a payroll access code, 1 a personnel one of a company without a
  // payroll source, 2 a personnel one beside a payroll source. An unlisted
  // function number leaves the menu position (and in modes 1, 2 the
  // function number) 0.
  int MakeKmnkKeyCode(const StConvKANO& payroll, const StConvKANO& personnel, StKMNKINFO* out, int mode) const;
  int MakeSdbkInfo(int usePersonnel, int withPayroll, int withPersonnel, const StConvSDBK& payroll,
                   const StConvSDBK& personnel, StSDBKINFO* out, int32_t* payrollVersion,
                   int32_t* personnelVersion) const;

  int MakeBumnInfo(const StConvBUMNP& in, StBUMNINFO* out) const;
  int MakeBankInfo(const StConvBANKP& in, StBANKINFO* out) const;
  int MakeSitnInfo(const StConvSITNP& in, StSITNINFO* out) const;
  int MakeAreaInfo(const StConvAREAP& in, StAREAINFO* out) const;
  int MakeItemInfo(const StConvITEMP& in, StITEMINFO* out) const;
  int MakeSjimInfo(const StSJIMINFO& in, StSJIMINFO* out) const;
  // fromPersonnel: the IMDT1 row; else an item-1014 row of the job title.
  int MakeImdtInfo(const StConvYAKUP& title, const StIMDTINFO& in, StIMDTINFO* out, int fromPersonnel,
                   long groupOrder, long personnelVersion) const;
  int MakeHtdtInfo(const StHTDTINFO& in, StHTDTINFO* out) const;
  // The group and item as they were, `order` the item's place in its group.
  int MakeGitmInfo(const StConvGITMP& in, long order, StGITMINFO* out) const;
  // A payslip print setting; the two switches of the later table when
  // `withSecond`, else both 1.
  int MakePrifInfo(const StConvPRIFP& in, const StConvPRI2P& second, int withSecond, StPRIFINFO* out) const;
  int MakeNowdInfo(int withPayroll, int withPersonnel, const StConvNOWPP& payroll, const StConvNOWD0& first,
                   const StConvNOWD1& later, long personnelVersion, StNOWDINFO* out) const;

  // The pay calendar of `year`: mode 0 every month, mode 1 the months that
  // have no dates yet (their settings from the caller). Dates from the
  // company's closing day, pay day and pay-day month, by its pay basis
  // `payBonusFlag` (0 by the closing day, 1 by the pay day).
  int MakePcldInfo(long year, long closeDay, long payDay, long payDayMonth, int payBonusFlag, StPCLDINFO* out,
                   int mode, long payDaySetting, long closingDaySetting) const;
  // From the payroll counter, or the standard group's of pay month payYm.
  int MakePcntInfo(int fromPayroll, const StConvPCNTP& in, StPCNTINFO* out, long payYm, long closeDay, long payDay,
                   long payDayMonth, int payBonusFlag) const;
  int MakeBcldInfo(int fromPayroll, const StConvBCLDP& in, StBCLDINFO* out, long bonusYear) const;
  int MakeBcntInfo(int fromPayroll, const StConvCount& in, StBCNTINFO* out) const;
  int MakeNcntInfo(int fromPayroll, const StConvCount& in, StNCNTINFO* out, long payYm) const;
  int MakeSgrpInfo(int fromPersonnel, const StSGRPINFO& in, StSGRPINFO* out, long closingDay) const;
  // A day kind of group 1 from the personnel row (null: spare day kind
  // `spareKind`, 6 to 15).
  int MakeSstdInfo(const StSSTDINFO* in, long spareKind, StSSTDINFO* out) const;
  // With a source row copied; without, the new codes of (group, standard,
  // code): -1 -1 -1 for times, 0 0 for fractions and sum conditions.
  int MakeStdtInfo(const StSTDTINFO* in, long group, long stdId, long code, StSTDTINFO* out) const;
  int MakeStdfInfo(const StSTDFINFO* in, long group, long stdId, long code, StSTDFINFO* out) const;
  int MakeStdsInfo(const StSTDSINFO* in, long group, long stdId, long code, StSTDSINFO* out) const;
  // The default group-calendar day of `date`.
  int MakeGcalInfo(double date, StGCALINFO* out) const;

  // The saved list formats: `number`'s name (empty for an unknown one).
  int MakeSinfInfo(long number, StSINFINFO* out) const;
  int MakeSdetInfo(long number, long branch, long item, StSDETINFO* out) const;
  // Mode 1 the payroll row; other modes the personnel row, its function
  // number made current (0 for one that has none).
  int MakeDlgiInfo(const StDLGIINFO& payroll, const StDLGIINFO& personnel, StDLGIINFO* out, int mode) const;
  int MakeSkdaInfo(const StConvSKDAP& in, StSKDAINFO* out) const;
  int MakeGhdaInfo(const StConvSKDAP& in, StGHDAINFO* out) const;
  // The functions 9010 and 9015 of the older menu are gone: their slots 0.
  int MakeScdlInfo(const StSCDLTINFO& in, StSCDLTINFO* out) const;
  int MakeTimeInfo(const StConvTIMEP& time, const StConvTME2P& time2, StTIMEINFO* out, int withTime,
                   int withTime2) const;

  // The company row: payroll (A), personnel only (B) or both (C, the
  // payroll texts where not empty). The personnel-only company takes its
  // insurance rates from the calculation library's tables of the month
  // before payYm (health, care, pension, fund, child care) and of the
  // closing day (employment, accident); a table without a version there
  // ends the transform.
  int MakeCompInfo(int withPayroll, int withPersonnel, const StConvCompSources& in, StCOMPINFO* out,
                   long companyNo, long nenchoYear, long prevMonthRates, long payYmShifted, long payYm,
                   long closingDay, long unused) const;
  // An employee row. Mode 1: the payroll row (SHEDP, 1951 bytes) with its
  // extension (SHE2P, 72) when she2Present, the personnel-only columns
  // from the personnel row (SHED1, 914) when matched. Mode 0: the personnel
  // row alone with the payroll defaults. Appends the employee to `list`
  // (the caller owns and deletes the entries); -10000 when it cannot.
  int MakeShedInfo(int withPayroll, const void* shedp, const void* she2p, const void* shed1, StSHEDINFO* out,
                   int mode, int she2Present, int matched, std::vector<StMergeShain*>* list) const;
  // A personnel picture row, unchanged but for its update stamp.
  int MakeSpicInfo(const StSPICINFO& in, StSPICINFO* out) const;

  // A pay header; the small-employer social-insurance amount of sources up
  // to version 20000 from the employee's converted row, by `marks` (whose
  // failed read is returned).
  int MakePhedInfo(const StConvPHEDP& in, long payrollVersion, StPHEDINFO* out, ClConvPayMarks& marks) const;
  int MakeBkinInfo(const StConvBKINP& in, StBKININFO* out) const;
  // A bonus header (BHEDP, 396 bytes): the new column after the two keys
  // 0, the small-employer amount as for pay.
  int MakeBhedInfo(const void* bhedp, long payrollVersion, StBHEDINFO* out, ClConvPayMarks& marks) const;
  // A year-end row (NDATP, 1419 bytes) with its extension (NDA2P, 68) when
  // withExtension: the new group column 0, the pension premium from the
  // extension or zero.
  int MakeNdatInfo(const void* ndatp, const void* nda2p, int withExtension, StNDATINFO* out) const;
  // The bonus item amounts (BSKJP, 82 bytes) and transfers (BBNKP, 195):
  // the new group column after the keys 0, the rest as it was.
  int MakeBskjInfo(const void* bskjp, StBSKJINFO* out) const;
  int MakeBbnkInfo(const void* bbnkp, StBBNKINFO* out) const;

  // The day kind of a pay item: 0 for codes 21000 to 21999 of day kind 10.
  static int32_t ItemDayKind(const char* itemId, int32_t dayKind);
};
