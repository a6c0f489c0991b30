// Argument text of the staff-list procedures the time cards and the duty
// schedule share: code range, work group, the department's three
// hierarchy codes, status and (part-time lists only) the part-time filter.
#pragma once

#include <cstdint>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "win/cstring.h"

template <class Find>
long StaffListArgs(const Find& find, bool partTime, CString* args) {
  int32_t codes[3] = {0, 0, 0};
  if (find.BumonID != 0) {
    StBUMNINFO dept{};
    long n = 0;
    if (long r = ClGyomuMgr::Instance()->GetBumnInfo(&dept, find.BumonID, &n)) return r;
    if (n > 0) codes[0] = dept.DaiIchiCode, codes[1] = dept.ChuIchiCode, codes[2] = dept.ShoIchiCode;
  }
  const long from = find.ShainFrom == -1 ? 1 : find.ShainFrom;
  const long to = find.ShainTo == -1 ? 999999 : find.ShainTo;
  args->Format("%ld, %ld, %d, %d, %d, %d, %d", from, to, find.WorkGroupID, codes[0], codes[1], codes[2], find.Status);
  if (partTime) {
    CString p;
    p.Format(", %d", find.PartTime);
    *args += p;
  }
  return 0;
}
