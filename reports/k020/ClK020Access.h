// The salary tally's data access: the tallies' shared access with the
// K020 procedures, under the names the processing calls.
#pragma once

#include "common/ClSyukeiAccess.h"

// Gives the salary tally its reads by handing each call to the shared access, which the
// constructor sets up with kK020Kind. Nothing is stored or checked here, so rows, counts and
// return codes are the base class's own. Arguments pass through in the order they arrive. The two
// SelectGroup reads take the group ahead of the period, while the other period reads take kbn or
// kind after it; all are plain longs, so a swapped call still compiles.
class ClK020Access : public ClSyukeiAccess {
 public:
  ClK020Access() : ClSyukeiAccess(kK020Kind) {}
  long ReadPhedInfo(long from, long to, long kbn, long* count) { return ReadHedInfo(from, to, kbn, count); }
  long ReadPkinInfo(long from, long to, long kbn, long* count) { return ReadKinInfo(from, to, kbn, count); }
  long ReadPskuInfo(long from, long to, long kbn, long* count) { return ReadSkuInfo(from, to, kbn, count); }
  long ReadPkojInfo(long from, long to, long kbn, long* count) { return ReadKojInfo(from, to, kbn, count); }
  long ReadPkinRowsName(long from, long to, long kind, long* count) { return ReadKinRowsName(from, to, kind, count); }
  long ReadPskuRowsName(long from, long to, long kind, long* count) { return ReadSkuRowsName(from, to, kind, count); }
  long ReadPkojRowsName(long from, long to, long kind, long* count) { return ReadKojRowsName(from, to, kind, count); }
  long ReadPkinRowsNameSelectGroup(long group, long from, long to, long* count) {
    return ReadKinRowsNameGroup(group, from, to, count);
  }
  long ReadPskjRowsNameSelectGroup(long group, long from, long to, long* count) {
    return ReadSkjRowsNameGroup(group, from, to, count);
  }
  long GetPkinNowItem(char* name, const char* code) { return GetKinNowItem(name, code); }
  long GetPskuNowItem(char* name, const char* code) { return GetSkuNowItem(name, code); }
  long GetPkojNowItem(char* name, const char* code) { return GetKojNowItem(name, code); }
};
