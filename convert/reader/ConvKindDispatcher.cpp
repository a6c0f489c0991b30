// The kind dispatcher: a kind's statement from its descriptor, its open
// flag, and its holder's operations by its slot. Database errors end here
// as result codes; nothing is shown.
#include <cstdio>
#include <cstring>

#include "ClConvTblReader.h"
#include "com/comdef.h"
#include "reader/Holders.h"
#include "win/errors.h"

using convreader::FindKindDesc;
using convreader::HolderOps;
using convreader::HolderOpsOfSlot;
using convreader::KindDesc;

ClConvKindDispatcher::ClConvKindDispatcher() : m_sql{}, m_open{}, m_rows{}, m_read{} {}

bool ClConvKindDispatcher::IsOpen(const char* kind) const {
  const KindDesc* d = FindKindDesc(kind);
  return d && m_open[d->Slot] == 1;
}

int ClConvKindDispatcher::Open(void* holder, int32_t* rowCount, const char* kind) {
  if (!holder || !rowCount || !kind) return -10007;
  const KindDesc* d = FindKindDesc(kind);
  if (!d) return 0;
  if (d->OrderBy[0])
    std::snprintf(m_sql, sizeof m_sql, "SELECT * FROM %s ORDER BY %s", d->TableName, d->OrderBy);
  else
    std::snprintf(m_sql, sizeof m_sql, "SELECT * FROM %s", d->TableName);
  if (m_open[d->Slot] == 1) return 0;
  const HolderOps* ops = HolderOpsOfSlot(d->Slot);
  long r = 0;
  try {
    r = ops->open(holder, m_sql, 4);
    *rowCount = ops->rowCount(holder);
  } catch (const _com_error& e) {
    // A table the older database does not have leaves the kind closed.
    return e.Error() == DB_E_NOTABLE ? 0 : -10100;
  }
  if (r < 0) return -10100;
  m_open[d->Slot] = 1;
  m_rows[d->Slot] = *rowCount;
  m_read[d->Slot] = 0;
  return 0;
}

int ClConvKindDispatcher::MoveFirst(void* holder, const char* kind) { return Move(holder, kind, true); }

int ClConvKindDispatcher::MoveNext(void* holder, const char* kind) { return Move(holder, kind, false); }

int ClConvKindDispatcher::Move(void* holder, const char* kind, bool first) {
  if (!holder || !kind) return -10007;
  const KindDesc* d = FindKindDesc(kind);
  if (!d) return 0;
  if (m_open[d->Slot] != 1) return -10008;
  const HolderOps* ops = HolderOpsOfSlot(d->Slot);
  try {
    long r = first ? ops->moveFirst(holder) : ops->moveNext(holder);
    if (r < 0) return -10100;
    // Rows gone before the count the open gave: the row was not read.
    if (r == DB_S_ENDOFROWSET) return (first ? 0 : m_read[d->Slot]) < m_rows[d->Slot] ? -10100 : 0;
  } catch (const _com_error&) {
    return -10100;
  }
  m_read[d->Slot] = first ? 1 : m_read[d->Slot] + 1;
  return 0;
}

int ClConvKindDispatcher::Close(void* holder, const char* kind) {
  if (!kind) return -10007;
  const KindDesc* d = FindKindDesc(kind);
  if (!d) return 0;
  if (m_open[d->Slot] != 1) return 0;
  if (!holder) return -10007;
  try {
    if (HolderOpsOfSlot(d->Slot)->close(holder) < 0) return -10100;
  } catch (const _com_error&) {
    return -10100;
  }
  m_open[d->Slot] = 0;
  return 0;
}
