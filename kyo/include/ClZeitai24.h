// The notices of a new withholding tax table: before pay or bonus entry
// opens, a warning that the first pay or bonus on or after a date is
// calculated with the new table, naming the pay groups or the bonus. A
// saved dialog input (DLGIT) marks that the check has run, so the warning
// comes once per pay month (pay) or target month (bonus).
#pragma once

#include "TblRecords.h"
#include "win/types.h"

class CWnd;
class ClDataAcr;

class ClZeitai24Access {
 public:
  ClZeitai24Access() = default;
  virtual ~ClZeitai24Access();
  ClZeitai24Access(const ClZeitai24Access&) = delete;
  ClZeitai24Access& operator=(const ClZeitai24Access&) = delete;

  // Every read: 0, -10007 for a null pointer, or the accessor's code.
  long CreatePcnttData(long month, long* count);
  long GetPcnttData(StPCNTINFO* record, long row);
  long SearchPhedtData(long currentMonth, long targetMonth, long* count);
  long ReadBcnttData(StBCNTINFO* record, long* count);
  long ReadBcldtData(StBCLDINFO* record, long year, long* count);
  long SearchBhedtData(long bonus, long* count);
  long GetShedtCnt(long* count);

 private:
  ClDataAcr* m_pcnt = nullptr;
};

class ClZeitai24Proc {
 public:
  ClZeitai24Proc() = default;
  virtual ~ClZeitai24Proc() = default;
  // 0 when no warning was shown, else the button chosen (2 Cancel: the
  // caller keeps its entry screen closed). date yyyymmdd.
  long Zeitai24Message(CWnd* owner, long bonus, long date);

 private:
  long CheckMessagePay(CWnd* owner, long date);
  long CheckMessageBonus(CWnd* owner, long date);
  ClZeitai24Access m_access;
};
