// Processing object of the overtime entry: for a list of employees and a
// pay month it loads the overtime records of that month and the two before
// (PZANT), the current employee's pay working set, recomputes the overtime
// pay through the calculation library, applies the lock and
// substitute-holiday rules, and saves the changed records in one
// transaction. Times are minutes x 100, substitute-holiday days hundredths
// of a day, PZANT amounts whole yen. Mode 3 is the past payroll ledger.
#pragma once

#include <map>
#include <string>

#include "ClKyuyo.h"
#include "ClPayZanTimeAccess.h"
#include "StPAYZANSTAFFINDEX.h"
#include "TblRecords.h"
#include "win/types.h"

class ClPayZanTimeProc {
 public:
  ClPayZanTimeProc(long group, long* ids, int count, unsigned long payYM, unsigned long mode);
  ClPayZanTimeProc(const ClPayZanTimeProc& other);
  ClPayZanTimeProc& operator=(const ClPayZanTimeProc& other);
  ~ClPayZanTimeProc();

  // Loads everything; 0 or the first error.
  long Init();
  // Makes the entry current and builds its pay working set; `changed`
  // becomes 1 when the set differs from what is stored. With `noCreate` 1
  // a month without a pay header is left without one.
  long ReadStaffIdx(unsigned long index, int* changed, int noCreate);

  long GetStaffIdx(StPAYZANSTAFFINDEX* out, unsigned long index) const;
  long GetSHEDTData(StSHEDINFO* out) const;
  long GetPZANTData(StPZANINFO* now, StPZANINFO* last, StPZANINFO* before, unsigned long index) const;
  long SetPZANTData(const StPZANINFO* now, const StPZANINFO* last, const StPZANINFO* before, unsigned long index);
  long GetPayYM(long* now, long* last, long* before) const;
  long GetDonyuYM(long* ym) const;
  long GetNowYM(long* ym) const;
  int CheckPayYM() const;
  int CheckDaitaiTaiou() const { return m_daitaiTaiou; }
  int CheckExistDaitai() const { return m_existDaitai; }
  long GetJikangaiLimitTime(long* hours);
  long GetPhedSubstitutionHolidayTime() const;
  // -10028 (with the detail naming the employee) when overtime with time
  // has no unit price to work its amount from; the record is left as it was.
  long Calc(unsigned long index);
  // The employees whose months loading could not work for want of a unit
  // price, one detail line each: they are locked and nothing of theirs is
  // written. Empty when every month was worked; past ten, the rest counted.
  std::string Unpriced() const;
  long UpdateFile(int* changed, int* perEmployee);
  const char* GetKihonKubunStr(unsigned long index) const;
  const char* GetSyugyouKubunStr(unsigned long index) const;
  // Names of the kinds (the tables of the list's columns).
  static const char* KihonKubunName(long code);
  static const char* SyugyouKubunName(long code);

  // Substitute-holiday days taken in a month filled from attendance,
  // charged first to the grant of the month before last (day 1), the rest
  // to last month's (day 2).
  long GetAcquisitionDay(const StTIMEINFO* time, long shainId, long payYM, long* day1, long* day2);
  void CopyShain2Kyuyo();
  long CopyTimetPhead(unsigned long index);

  long Count() const { return m_count; }
  long Mode() const { return static_cast<long>(m_mode); }
  // The engine, for its calculation kind (read only).
  const ClKyuyo& Kyuyo() const { return m_kyuyo; }
  // The working set's header of the current employee.
  const StPHEDINFO* PayHeader() const;

 private:
  long LoadPayMonths();
  long LoadItems();
  long LoadLaborMode();
  long LoadStaff();
  long LoadPzan();
  long PerEmployee();
  int SetPhedToPzanData(unsigned long index);
  long CreateKyuyoData(int nencho);
  int CheckPhedAndShed();
  int CheckSetPhedTypeKubun();
  int CheckSetPhedPrevHasuType();
  long ReadPskuInfo(int* changed, bool deductions);
  long ReadPkinInfo(int* changed);
  CY StandardAmount(const char* item, bool deductions) const;
  long WritePzan(StPZANINFO* rec);
  long WriteHeaderOvertime(const StPZANINFO& rec);
  void FreeAll();
  void CopyFrom(const ClPayZanTimeProc& o);

  StPAYZANSTAFFINDEX* Entry(unsigned long index) const;
  StPZANINFO* Pzan(int which, unsigned long index) const;  // 0-2 the lists, 3-5 their saved copies

  // Item definitions: payment system, free; deduction system, free;
  // attendance system, free.
  HGLOBAL m_items[6] = {};
  long m_itemCount[6] = {};
  // Working set: master, standard payments, deductions, the system list,
  // unit prices, header, pay payments, deductions, attendance, transfers.
  enum { kShed, kSsku, kSkoj, kStan, kSzan, kPhed, kPsku, kPkoj, kPkin, kPbnk, kSets };
  HGLOBAL m_set[kSets] = {};
  long m_setCount[kSets] = {};
  // Overtime lists and their saved copies.
  HGLOBAL m_pzan[6] = {};
  long m_donyuYM = 0, m_nowYM = 0;
  ClPayZanTimeAccess m_access;
  StCOMPINFO m_comp{};
  StPCNTINFO m_pcnt{};
  ClKyuyo m_kyuyo;
  HGLOBAL m_list = nullptr;
  long m_count = 0;
  long* m_ids = nullptr;
  unsigned long m_mode = 0;
  long m_payYM = 0, m_lastYM = 0, m_beforeYM = 0;
  long m_periodStart = 0, m_periodEnd = 0;
  long m_workDays = 0, m_workTime = 0;
  long m_group = 0;
  long m_shainId = 0;
  char m_name[256] = {};
  // Of the current employee.
  long m_basepayType = 0, m_payLock = 0, m_nencho = 0;
  CY m_prevHasu{};
  long m_paidDays = 0, m_paidTime = 0, m_prevHasuType = 0, m_phedExists = 0;
  // Small-enterprise flags by item, read once per processor (an item's
  // flag is the same for every employee).
  std::map<std::string, long> m_shokibo;
  long m_limit = -1;
  int m_daitaiTaiou = 0, m_existDaitai = 0;
  static constexpr long kUnpricedNamed = 10;
  std::string m_unpriced;
  long m_unpricedCount = 0;
};
