// The bonus tally's data access: the tallies' shared access with the K030
// procedures, under the names the processing calls.
#pragma once

#include "common/ClSyukeiAccess.h"

// Offers the bonus tally's reads as thin calls to the shared access, set up with kK030Kind. The
// class has no fields of its own, so rows, counts and return codes come from the base.
// ReadShainInfo reorders its group, and the NoSelect and All reads fix one argument at 0.
class ClK030Access : public ClSyukeiAccess {
 public:
  ClK030Access() : ClSyukeiAccess(kK030Kind) {}
  // The group comes last here.
  long ReadShainInfo(long from, long to, long kbn, long group, long* count) {
    // The class name in front is needed: both versions take the same parameter types, so a plain
    // call would pick this method again and never end.
    return ClSyukeiAccess::ReadShainInfo(group, from, to, kbn, count);
  }
  long ReadBhedInfo(long from, long to, long kbn, long* count) { return ReadHedInfo(from, to, kbn, count); }
  long ReadBkinInfo(long from, long to, long kbn, long* count) { return ReadKinInfo(from, to, kbn, count); }
  long ReadBskuInfo(long from, long to, long kbn, long* count) { return ReadSkuInfo(from, to, kbn, count); }
  long ReadBkojInfo(long from, long to, long kbn, long* count) { return ReadKojInfo(from, to, kbn, count); }
  long ReadBkinRowsName(long from, long to, long kind, long* count) { return ReadKinRowsName(from, to, kind, count); }
  long ReadBskuRowsName(long from, long to, long kind, long* count) { return ReadSkuRowsName(from, to, kind, count); }
  long ReadBkojRowsName(long from, long to, long kind, long* count) { return ReadKojRowsName(from, to, kind, count); }
  // This version hides the base's two-argument one, hence the class name.
  long ReadGroupItemInfoNoSelect(long* count) { return ClSyukeiAccess::ReadGroupItemInfoNoSelect(0, count); }
  long ReadBkinRowsNameAll(long from, long to, long* count) { return ReadKinRowsNameGroup(0, from, to, count); }
  long ReadBskjRowsNameAll(long from, long to, long* count) { return ReadSkjRowsNameGroup(0, from, to, count); }
  long GetBkinNowItem(char* name, const char* code) { return GetKinNowItem(name, code); }
  long GetBskuNowItem(char* name, const char* code) { return GetSkuNowItem(name, code); }
  long GetBkojNowItem(char* name, const char* code) { return GetKojNowItem(name, code); }
};
