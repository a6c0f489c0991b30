// One transaction of the company database around a body of writes: the
// body's failure rolls back, so the rows stay as they were.
#pragma once

#include "ClDataAcr.h"

template <class F>
long K100InTransaction(F body) {
  constexpr unsigned short kCompany = 0x10;
  if (long r = ClDataAcr::BeginTrans(kCompany); r < 0) return r;
  const long r = body();
  if (r < 0) {
    ClDataAcr::RollbackTrans(kCompany);
    return r;
  }
  const long c = ClDataAcr::CommitTrans(kCompany);
  return c < 0 ? c : r;
}
