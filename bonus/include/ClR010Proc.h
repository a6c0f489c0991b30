// The bonus rounds of the bonus settings (function 4010): the list of a
// company's rounds, the next round to create, the pay-date checks, and the
// create, choose and delete commands, each one transaction. Questions and
// notices are the dialog's; this object returns what they need. Results:
// 0 (or the codes named), or a negative message id.
#pragma once

#include <vector>

#include "ClR010Access.h"
#include "win/cstring.h"
#include "win/types.h"

struct StGETSUJIKAIGO;

// What a committed command leaves for the dialog to show afterwards.
struct StR010AFTER {
  long oldAge = 0;          // notice 19002
  long resetReduction = 0;  // 1134 with 0x2000000 (delete)
};

class ClR010Proc {
 public:
  ClR010Proc() = default;
  ~ClR010Proc() = default;
  ClR010Proc(const ClR010Proc&) = delete;
  ClR010Proc& operator=(const ClR010Proc&) = delete;

  long Init();
  // The rounds, newest first; -17005 when the calendar has no year at all.
  long LoadList();
  long GetCount() const { return static_cast<long>(m_list.size()); }
  const StR010LISTDATA* GetItem(long i) const;
  ClR010Access& Access() { return m_access; }

  // The round to create after the newest (latest pay year-month, the
  // counter's completed year-count): -17000 or -17004, else 0 with the
  // target, the previous round and the question to ask (0, 17001, 17003).
  long ProposeNew(long latestYM, long sumiYC, StR010LISTDATA* target, StR010LISTDATA* prev, long* question) const;
  // 1 accepted, 17011 (create it in the previous year as `*prevNumber`),
  // or -17000, -17004, -17009, -17010, -17011, -17012.
  long CheckPayDate(long ymd, bool create, const StR010LISTDATA& target, const StR010LISTDATA& prev, long latestYM,
                    long introYM, long* prevNumber);
  // 17004 when a pay group's current pay date lies after the date.
  long CheckPayCounter(long ymd, long year);
  // 17009 when the new date leaves the pay months around the old one.
  long CheckPayCalendar(long year, DATE oldDate, long ymd);

  long Create(const StR010LISTDATA& target, const StR010LISTDATA* prev, StR010AFTER* after);
  long Choose(const StR010LISTDATA& target, bool changed, long currentYC, StR010AFTER* after);
  // -17008 for any row but the newest; -17007 when its data exist and its
  // pay month is reached; else 0 and whether it has data (ask 17008).
  long CheckDelete(long index, long latestYM, bool* withData);
  long Delete(long index, bool withData, long currentYC, long latestYM, StR010AFTER* after);

  // The four boundary dates of a pay date, "%Y-%m-%d %H:%M:%S".
  struct AgeDates {
    CString date40, date65For40, date65, date70, date75;
  };
  static AgeDates AgeDatesOf(long ymd);
  // The nursing-care reads into the hand-over record (blocks to free).
  long ReadKaigo(long ymd, StGETSUJIKAIGO* rec);
  // Whether anyone leaves health insurance (75) or the pension (70).
  long CheckKenpoKosei(long ymd, bool* any);
  // Employees eligible for the 2024 reduction at a June 2024 bonus.
  long CountReductionTargets(long* count);

 private:
  long OldAgeCheck(long yearCount, StR010AFTER* after);
  long ClearPrif();
  long Finish(long r);

  ClR010Access m_access;
  std::vector<StR010LISTDATA> m_list;
};
