// ClConvDetect: finding the older installation a conversion reads and
// holding the older products' single-instance marks while it is read.
// The search asks the worker (its registry keys, the upgrade record, the
// existence of the management database on the server it names); the marks
// are named file mappings and mutexes of this user, as the program's own.
// Results: 0 or a negative message id.
#pragma once

#include "win/types.h"

class ClDataConvertProc;

namespace convdetect {
inline constexpr int kMarkCount = 18;
// The registration keys by index 0..17: the first and the second key.
const char* FirstKey(int index);
const char* SecondKey(int index);
// The marks in the order of testing, holding and releasing.
const char* MarkMapping(int i);
const char* MarkMutex(int i);
}  // namespace convdetect

class ClConvDetect {
 public:
  explicit ClConvDetect(ClDataConvertProc* proc) : m_proc(proc) {}
  ~ClConvDetect() { ReleaseProductMarks(); }
  ClConvDetect(const ClConvDetect&) = delete;
  ClConvDetect& operator=(const ClConvDetect&) = delete;

  // Version code 16 (version 24) down to 1 (version 09), 0 when none.
  long FindOlderVersion(long* code, int* payrollFound, int* personnelFound);
  long CheckOlderVersion(int index, int* found, int* payrollFound, int* personnelFound);
  long CheckUpgradeIni(long major, long* code, int* payrollFound);
  long CheckUpgradeIniMngDB(int index, int* found, int* payrollFound);

  // 0, -32002 (a payroll product runs), -32003 (the personnel product).
  long CheckRunningProducts();
  // 1 held, 0 failed (what was made stays held until the release).
  int HoldProductMarks();
  void ReleaseProductMarks();

 private:
  ClDataConvertProc* m_proc;
  HANDLE m_mappings[convdetect::kMarkCount] = {};
  HANDLE m_mutexes[convdetect::kMarkCount] = {};
};
