// Business-state manager: the open company, its data period, the pay month
// and pay group the user works on, the era setting, and age arithmetic.
// The program sets the state when it opens a company or changes the month
// or group; every screen reads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

struct StPCLDINFO;
struct StPHEDINFO;
struct StSSIMINFO;
struct StBHEDINFO;
struct StPSKJINFO;
struct StBSKJINFO;
struct StCOMPINFO;
struct StDLGIINFO;
struct StBCNTINFO;
struct StBCLDINFO;
struct StNCNTINFO;
struct StPCNTINFO;
struct StKMNKINFO;
struct StKYOBANKDATA;
class ClGeneric;
struct StSGRPINFO;
struct StGCALINFO;
struct StSTDTINFO;
struct StSHEDINFO;
struct StTIMEINFO;
struct StNDATINFO;
struct StBUMNINFO;
struct StPHEDINFO;

// An employee's additional information: address and telephones, for the
// forms that print them, and the alma mater.
struct StADDNINFO {
  char Zipcode[9];
  char Address1[41];
  char Address2[41];
  char Tel[14];
  char Tel2[14];
  char Gakureki[31];
};
struct StITEMINFO;
struct StGITMINFO;

#pragma pack(push, 1)
// A position of the company's position list (its code and name).
struct __attribute__((packed)) StYAKUINFO {
  int32_t YakuCode;
  char YakuName[41];
};
// One employee of a pay group's staff list.
struct __attribute__((packed)) StSTAFFINDEX {
  int32_t ShainID;
  int32_t GroupID;
  char Name[31];
  int32_t BumonID;
  int32_t Status;  // SHEDT_Status
};
static_assert(sizeof(StSTAFFINDEX) == 47);
#pragma pack(pop)

// A tax office of the agency's list: its prefecture and its number.
struct StZEIMUSYODATA {
  int32_t PrefNo;
  char PrefName[11];
  char OfficeNo[7];
  char OfficeName[21];
};

// A local government that receives eLTAX filings: its five-digit code,
// the agency's short code and its name.
struct StGYOSEIKIKANDATA {
  char Code[6];
  char ShortCode[4];
  char Name[60];
};

// One operation-log row of the company (LGDT): its day and function name.
#pragma pack(push, 1)
struct __attribute__((packed)) StLGDTINFO {
  int32_t RecordDay;  // yyyymmdd
  char FunctionName[41];
};
#pragma pack(pop)

class ClGyomuMgr {
 public:
  static ClGyomuMgr* Instance();
  static ClGyomuMgr* Inst() { return Instance(); }
  static void Release();

  // Company number -1 closes the company and clears the period state.
  void SetCompany(long number, const char* name);
  long GetCompNo() const { return m_comp; }
  // Name into a buffer of at least 81 bytes; -10102 when no company is open.
  long GetCompName(char* name) const;
  // The open company's operation-log rows in the order they were recorded,
  // as a new[] array for FreeLgdtInfo (null with none); 0 or a negative code.
  long GetLgdtInfo(StLGDTINFO** rows, long* count);
  static void FreeLgdtInfo(StLGDTINFO* rows) { delete[] rows; }

  // Texts of age and length of service (CP932), empty without a date.
  // Age in whole years today: "45歳". Service from hire to the leaving day
  // (today when 0), less `excludedDays`: "12年03ヶ月". A period of `days`
  // days from `base` (the last two arguments are 1 and 0): the same form.
  static std::string GetAgeStr2(double birth);
  static std::string GetKinzokuStr(double hire, double leave, long excludedDays);
  static std::string GetKinzokuStr2(double base, long days, int, int);

  // The company's data period: the latest pay month and the month data
  // begin (yyyymm each), the later first.
  void SetNowYM(long latest, long first);
  long GetNowYM(long* latest, long* first) const;
  // The oldest year with a pay header (0 when there is none).
  long GetPayPastYear(long* year) const;
  // The oldest year with a pay or a bonus header (0 when there is none).
  long GetPayBonusPastYear(long* year) const;
  // The tax offices in the agency's order (one prefecture's together),
  // replacing the list's content. 0, -10007 for a null list.
  static long GetZeimusyo(std::vector<StZEIMUSYODATA>* list);
  // The receiving local governments of the current company's municipality
  // table, by code; 1, or 0 when the table cannot be read (the list is
  // left empty then).
  long GetGyoseikikan(std::vector<StGYOSEIKIKANDATA>* list) const;
  // Current pay group, pay month (yyyymm) and pay day (yyyymmdd).
  void SetPayYMD(long group, long ym, long day);
  long GetPayYMD(long* group, long* ym, long* day) const;
  // Time-card months of the open company (NOWDT): the month worked on and
  // the newest reached; while a column is 0 it reads as the latest pay
  // month. SetTCYM only keeps the values for the session.
  void SetTCYM(long current, long newest);
  long GetTCYM(long* current, long* newest) const;
  // Writes both months into NOWDT (flag 1: its own transaction, 0: inside
  // the caller's); 0 or a negative message id.
  long UpdateTCYM(long current, long newest, int flag);
  // 0 Japanese era dates, non-zero western dates.
  void SetGengou(long value) { m_gengou = value; }
  long GetGengou(long* value) const;

  // Reads the open company's period state from its tables (NOWDT and the
  // current pay group of PCNTT) into the setters above; 0 or a negative
  // message id. Nothing is read when no company is open.
  long Refresh();
  // The first pay month data may go back to (yyyymm); kind is unused.
  long GetPayFirstYM(long* ym, int kind) const;
  // Table reads of the open company (0, or a negative message id; -10102
  // when no company is open, -10028 when the row is missing).
  long GetPcldInfo(StPCLDINFO* rec, long group, long year, long* rows) const;
  // The pay counter of a pay group. With `rows` the number found (0 leaves
  // the record as it was); without, a missing group is -10008.
  long GetPcntInfo(StPCNTINFO* rec, long group, long* rows) const;
  long GetCompInfo(StCOMPINFO* rec) const;
  long GetBcntInfo(StBCNTINFO* rec) const;
  // The latest bonus round (BCNTT_CurrentBonusCount, year x 100 + payment);
  // 0 while the company has no bonus counter yet.
  long GetLatestBonusYC(long* yearCount) const;
  long GetBcldInfo(StBCLDINFO* rec, long year) const;
  // The same read with a found flag: a year without a calendar is no
  // failure (0, *found 0); negative only on a database fault.
  long GetBcldInfo(StBCLDINFO* rec, long year, long* found) const;
  // The master-data reader of the session (null before it is connected),
  // for the dialogs' pull-down companions.
  ClGeneric* GetGenericObject() const;
  // A department's short print name into a buffer of at least 41 bytes;
  // empty when there is no such department. 0 or a negative message id.
  long GetBumonShortName(long dept, char* name) const;
  long GetNcntInfo(StNCNTINFO* rec) const;
  // Clears the title and pay date of the payslip print settings of a kind
  // (PRIFT_Kbn), so that a new bonus round starts from its own; flag 1: its
  // own transaction, 0: inside the caller's. A kind without a row is no
  // failure. 0 or a negative message id.
  long UpdateClearPrifInfo(long kind, int flag) const;
  // Saved dialog input of a function code and branch: 0 read, -10028 none.
  long GetDlgitInfo(long code, long branch, StDLGIINFO* rec) const;
  // The row-count form: 0 with `rows` 1 (read) or 0 (none), or an error.
  long GetDlgitInfo(long code, long branch, StDLGIINFO* rec, long* rows) const;
  // The standard-time rows (STDTT) of one work standard of a work group in
  // StdTimeCode order, and every attendance reason (RESNT) in ReasonID
  // order: a movable block of StSTDTINFO / StRESNINFO rows that the caller
  // frees (null with count 0 when there are none); 0 or a negative id.
  long GetStdtInfo(long group, long std, HGLOBAL* block, long* count) const;
  long GetResnInfo(HGLOBAL* block, long* count) const;
  // Work groups: one group (-31008 when it has none); its standards
  // (SSTDT, 15), a standard's rounding rows (STDFT, 11) and aggregation
  // rows (STDST, 5) as blocks as above; the latest calendar row of the
  // company (rows 0 when none).
  long GetSgrpInfo(long group, StSGRPINFO* rec) const;
  long GetSstdInfo(long group, HGLOBAL* block, long* count) const;
  long GetStdfInfo(long group, long std, HGLOBAL* block, long* count) const;
  long GetStdsInfo(long group, long std, HGLOBAL* block, long* count) const;
  long GetLargeGcalData(StGCALINFO* rec, long* rows) const;
  // An employee's change of post (SHEDT_Status from `before` to `after`):
  // appends a section-1045 entry copying the latest one with the new
  // post's code and name (empty for none) and today as its 発令日, and
  // stores the post in the master row, inside the caller's transaction;
  // -10674 when the employee has entry 999 already.
  long UpdateHistory(const StSHEDINFO* before, const StSHEDINFO* after);
  // Attendance: one department by its number (count 0 and a cleared
  // record when there is none); the number of employees; the pay month
  // before `ym` (1 when the company's data period holds it, else 0).
  long GetBumnInfo(StBUMNINFO* rec, long dept, long* count) const;
  // The pay header of a month (yyyymm) and employee; count 0 leaves the
  // record cleared.
  long GetPhedInfo(StPHEDINFO* rec, long month, long employee, long* count) const;
  // The bonus header of a round (year x 100 + payment) and employee; count
  // 0 leaves the record cleared.
  long GetBhedInfo(StBHEDINFO* rec, long yearCount, long employee, long* count) const;
  // An employee's item row of a pay month (yyyymm) or a bonus round (year
  // x 100 + payment) by item code; count 0 leaves the record cleared.
  long GetPskjInfo(StPSKJINFO* rec, long month, long employee, const char* item, long* count) const;
  long GetBskjInfo(StBSKJINFO* rec, long yearCount, long employee, const char* item, long* count) const;
  // The company's pay-month basis (COMPT_PayYMKijun: 1 the month paid in).
  long GetPayYMKijun(long* kijun) const;
  // An employee's additional information as the personnel record shows
  // it: the address and telephones of the latest address entry (history
  // 1010) and the school of the latest final-education entry (1015); each
  // from the master (SHEDT) when its history has no entry. A missing
  // employee leaves the record cleared.
  long GetAdditionalInfo(StADDNINFO& rec, long employee) const;
  // The same from an employee's master row and the rows of histories 1010
  // and 1015 read before.
  static void AdditionalInfoOf(const StSHEDINFO& shed, const std::vector<StSSIMINFO>& address,
                               const std::vector<StSSIMINFO>& school, StADDNINFO& rec);
  // Every row of one personnel history item of an employee (SSIMT), in the
  // accessor's order; 0 or a negative id.
  long GetHistoryRows(long employee, long history, std::vector<StSSIMINFO>* rows) const;
  // Every employee's rows of one history item, by employee and then in
  // GetHistoryRows's order: one read in place of one an employee.
  long GetHistoryRowsOfAll(long history, std::vector<StSSIMINFO>* rows) const;
  // The school row of the latest final-education entry (as
  // GetAdditionalInfo picks it); found 0 and the record untouched when
  // the employee has none.
  long GetAlmamater(long* found, StSSIMINFO* rec, long employee) const;
  // The eight items of the latest address entry in their order (date,
  // postal code, address 1 and 2, their kana, telephone 1 and 2); found 0
  // and the records untouched when the employee has none.
  long GetShainAddress(long* found, StSSIMINFO* recs, long employee) const;
  // The fields of `after` that differ from `before` written into the
  // latest address entry and final-education entry (entry 1 made when
  // the employee has none); the write flag is not used.
  long UpdateAdditionalInfo(const StADDNINFO& before, const StADDNINFO& after, long employee, int flag);
  // The same with the employee's rows of histories 1010 and 1015 as read
  // before (nothing is read unless an entry must be made).
  long UpdateAdditionalInfo(const StADDNINFO& before, const StADDNINFO& after, long employee, int flag,
                            const std::vector<StSSIMINFO>& address, const std::vector<StSSIMINFO>& school);
  // The same into the master: the address and telephones, the alma mater.
  long UpdateShainAddress2(const StADDNINFO& before, const StADDNINFO& after, long employee, int flag);
  long UpdateAlmamater(const StADDNINFO& before, const StADDNINFO& after, long employee, int flag);
  // The department (its name and print name; 0 empties them) and the post
  // (its name) of entry `order` of the department-and-post history (1045).
  long UpdateHistoryBumon(long employee, long dept, long order);
  long UpdateHistoryPost(long employee, long post, long order);
  // The item master row of an item code, a pay group's entry of an item
  // (its formula members), and a position by its code; count 0 and a
  // cleared record when there is none.
  long GetItemInfo(StITEMINFO* rec, const char* item, long* count) const;
  long GetGitmInfo(StGITMINFO* rec, long group, const char* item, long* count) const;
  long GetYakuInfo(StYAKUINFO* rec, long code, long* count) const;
  // The standard monthly remuneration grade of a monthly pay in yen on the
  // grade table in force on yyyymmdd: kinds 0 health and 1 nursing care on
  // the health insurance's table, 2 pension and 3 pension fund on the
  // pension's. Negative for another kind or a date before every table.
  long GetHHG(long kind, int64_t remuneration, long yyyymmdd, long* grade, int64_t* standard) const;
  // Who is a part-timer, the one rule of every list: the 社員区分 entry
  // (item 1001) whose code is the employee's SHEDT_KinmuType has
  // パート管理する (its first selection 2). The condition over the given
  // SHEDT_KinmuType column, and a list's filter by a bound selector
  // parameter (0 or NULL everyone, 1 part-timers, 2 everyone else).
  static std::string PartTimerSql(const char* kinmuTypeColumn);
  static std::string PartTimeFilterSql(const char* kinmuTypeColumn, const char* selector);
  // One employee's master row.
  long GetShedInfo(StSHEDINFO* rec, long shainID, long* count) const;
  // One employee's year-end adjustment row of the year; the record is
  // cleared first, so no row leaves it cleared with count 0. count may be
  // null.
  long GetNdatInfo(StNDATINFO* rec, long year, long shainID, long* count) const;
  // Every master row in employee order in one read: a movable block of
  // StSHEDINFO rows that the caller frees (null with count 0 when there is
  // none); 0 or a negative id.
  long GetShedInfoList(HGLOBAL* block, long* count) const;
  // The master rows of the employees from `firstID` to `lastID` in
  // employee order in one read, as GetShedInfoList.
  long GetShedInfoRange(HGLOBAL* block, long firstID, long lastID, long* count) const;
  // The number of employees in the master (0 when there is none); 0 or a
  // negative id.
  long CheckShainInfo(long* count) const;
  // Every pay group (PCNTT) in group order, and the employees of one pay
  // group in office at some time between two "%Y-%m-%d %H:%M:%S" texts in
  // employee order: movable blocks of StPCNTINFO / StSTAFFINDEX rows that
  // the caller frees (null with count 0 when there are none); 0 or a
  // negative id (-10007 for a text that is not such a time).
  long GetPayGroupList(HGLOBAL* block, long* count) const;
  long GetStaffIndexList(long group, const char* from, const char* to, HGLOBAL* block, long* count) const;
  // The attendance handed to payroll (TIMET) of an employee and pay month;
  // count 0 and a cleared record when there is none.
  long GetTimeInfo2(StTIMEINFO* rec, long shainID, long payYM, long* count) const;
  long GetShedCount(long* count) const;
  long ChangeYM(long* out, long ym, int mode) const;
  // The employee's missing day rows of from..to (yyyymmdd) from the work
  // group's calendar, or from the duty schedule where it has the day: the
  // day's standard, reason 0, every time -1, input type 0. A day that
  // neither has stays without a row. Write flag as ClDataAcr's; the period
  // start is accepted for the callers' sake.
  long CreateSkinData(long shainId, long from, long to, int flag, long periodStart);
  long CreateSkinDataFromSDUTT(long shainId, long from, long to, int flag, long periodStart);
  // A zero totals row of the month with its tally period and input types.
  long CreateSkinTotalData(long shainId, long ym, long first, long last, long inputType, long totalInputType,
                           int flag);
  // Stores the text as that input (flag 1: its own transaction).
  long UpdateDlgit(long code, long branch, long reserved, const char* text, int flag);
  // Deletes that input (flag as UpdateDlgit's); a missing row is no failure.
  long DeleteDlgitInfo(long code, long branch, int flag);

  // The duty schedule's members. One calendar day of a group and the time
  // band of a work standard (found 0 and a cleared record when missing).
  long GetGcalOneData(StGCALINFO* rec, long group, long ymd, long* found) const;
  long GetStdtOneData(StSTDTINFO* rec, long group, long std, long timeCode, long* found) const;
  // The employee's missing SDUTT rows of first..last (yyyymmdd): the
  // calendar day's standard (Sunday 2, else 1, without a calendar day)
  // with the start and end of its time code 2, every cell 0. Mode 1
  // writes on its own, 0 inside the caller's transaction.
  long CreateSdutData(long shainId, long first, long last, int mode);
  // The duty schedule's shown and latest month (yyyymm), kept as the saved
  // input of 14040 branch 2 ("yyyymm,yyyymm"); the time-card months while
  // none is saved. Update: flag 0 inside the caller's transaction.
  long GetDPYM(long* dutyMonth, long* latestMonth) const;
  long UpdateDPYM(long dutyMonth, long latestMonth, int flag);
  // The plan-and-result screen's shown and latest month (saved input of
  // 14030, branch 2); the pay month chosen in the main frame while none.
  long GetPRYM(long* shownMonth, long* latestMonth) const;
  long UpdatePRYM(long shownMonth, long latestMonth, int flag);

  // The pay-day calculation: the closing and pay dates (OLE dates, 0 for
  // none) of pay month `month` of `year` from a group's closing day (99 is
  // the month's last day), pay day and next-month flag (1: pay falls in
  // the month after the closing), and the year-months (yyyymm) they fall
  // in, -1 where no valid date results. A day past the month's end is its
  // last day.
  static void GetDayDATE(long closeDay, long payDay, long nextMonth, long year, long month, double* closeDate,
                         double* payDate, long* closeYM, long* payYM);
  // The same dates by pay standard: `byClosing` 1 counts `month` as the
  // closing month (pay in it, or the next with payMonth 1), 0 as the pay
  // month (closing in it, or the one before). `checkOrder` 1 also refuses a
  // pay date before its closing date. The statuses are the year-months, -1
  // for no valid date; `reserved` is 0. 0, or -1 when a status is -1.
  static long GetDayDATE(long byClosing, long year, long month, long closeDay, long payDay, long payMonth,
                         double* closeDate, double* payDate, long* closeStatus, long* payStatus, long checkOrder,
                         long reserved);
  // The pay calendar of `group` for `year` from its pay-date settings, a
  // standard 25 working days and 200 hours a month; the row dates `now`.
  static void MakePayCalendar(const StPCNTINFO& group, long year, double now, StPCLDINFO* cal);
  // The pay date of `month` in a calendar, yyyymmdd, 0 when it has none.
  static long CalendarPayDay(const StPCLDINFO& cal, long month);
  // The print menu: the KMNKT print row of the record's print id (the
  // current report-type index in Value20). Get: 0 read, -10028 no row.
  // Update writes the index of the row (flag 1: its own transaction); 0,
  // -10028 when the print id has no row, or a negative message id.
  long GetPrintMenuInfo(StKMNKINFO* rec) const;
  long UpdatePrintMenuInfo(const StKMNKINFO* rec, int flag);
  // The company's bank list (kind 1): entry 0 empty, then every branch of
  // SITNT with its bank's names from BANKT, and every bank without a
  // branch (branch code -1), sorted by bank and branch code. The caller
  // frees the array with delete[]. 0, -10007, -10000, or a read error.
  long GetBankList(StKYOBANKDATA** list, long* count, int kind) const;
  // The same list cut to what a run needs: the branches of the given
  // (bank, branch) code pairs, the first entry of each of their banks and
  // those banks' bank-only entries. KyoFindBranch and KyoFindBank give the
  // same names in it as in the whole list for every pair given.
  // The entries read are kept while the company is open, so that a
  // later run reads only codes not asked before; a change of company drops
  // them.
  long GetBankList(StKYOBANKDATA** list, long* count, int kind, const int32_t* pairs, long pairCount) const;
  // The change notice of the bank master: whoever writes BANKT or SITNT of
  // the open company calls it after the commit, and the next cut list reads
  // its codes anew.
  void BankMasterChanged();

  // The employee's family members from history section 1030 as a
  // movable block of StSHUYINFOEX in FamilyNo order (null when none) that
  // the caller frees; 0 or a negative message id. A negative id gives the
  // members of every employee of the master in one read, ordered by
  // employee.
  long GetFamilyInfo(void*& block, long& rows, long shainId) const;
  // The newest year-end adjustment year: that of the newest year-end data,
  // at least the counter's year (0 when neither exists).
  long GetNewNenchoYear(long* year) const;
  // The employee's year-end dependant rows of the current adjustment year
  // follow the stored family (one transaction; nothing before a year-end
  // year exists). 0 or a negative message id, with the rows as before.
  long SyncNhuyInfo(long shainId, int reserved);
  // Tests of the rollback: the next sync fails (-10100) after `writes`
  // rows were written; -1 clears it.
  static void FailSyncAfter(long writes);
  // The employee's year-end row of the current adjustment year with the
  // dependant fields of `shed` (as the family recount leaves them) put in,
  // for the caller to write in its own transaction. A settled row, or none
  // (no row or no adjustment year), leaves `ndat` cleared: ShainID 0 means
  // nothing to write. 0 or a negative message id (`ndat` cleared).
  static long UpdateNdatFuyoInfo(const StSHEDINFO& shed, StNDATINFO& ndat, int reserved);

  // Moves an employee to a new code in every company table that holds an
  // employee column, by the table descriptions (pictures and personal-
  // number rows included), except the overtime tables SZANT, PZANT and
  // TMEST, which the caller moves after clearing the new code's rows.
  // Flag 1: a transaction of its own; 0: inside the caller's. 0 or a
  // negative message id (all or nothing).
  long ChangeShainCode(long oldCode, long newCode, int flag);
  // Deletes the overtime rows of an employee (write flag as above).
  long DeleteSzanInfo(long code, int flag);
  long DeletePzanInfo(long code, int flag);
  long DeleteTmesInfo(long code, int flag);

  // Whole years from `birth` to `ref` (yyyymmdd; ref 0 is today). -1 when
  // the reference lies before the birth, -2 when a date is not valid.
  // The kind is accepted for the callers' sake; every kind counts whole
  // years by the calendar.
  static long GetAge(long birth, long ref, int kind);

 protected:
  ClGyomuMgr() = default;
  virtual ~ClGyomuMgr() = default;

 private:
  long Open() const;
  static ClGyomuMgr* pInstance;
  long m_comp = -1;
  std::string m_name;
  long m_latest = 0, m_first = 0;
  long m_group = 0, m_payYM = 0, m_payDay = 0;
  long m_tcYM = 0, m_tcNewest = 0;
  long m_gengou = 0;
  struct BankCache;
  mutable std::shared_ptr<BankCache> m_bankCache;
};
