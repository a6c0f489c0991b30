// Pick-list items: the selected item's entries are read once per selection.
#include "_CItemMgr.h"

#include <cstring>

#include "ClTblAcr.h"
#include "win/globalmem.h"

// Holds the entries of one selected item at a time: SelectITEM replaces them, and the lookups
// search that copy by SubID or by position.
_CItemMgr* _CItemMgr::pInstance = nullptr;

_CItemMgr* _CItemMgr::Instance() {
  if (!pInstance) pInstance = new _CItemMgr;
  return pInstance;
}

void _CItemMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

long _CItemMgr::SelectITEM(long itemId) {
  // Cleared before the read, so a failure leaves no selection and no old entries.
  m_item = -1;
  m_rows.clear();
  HGLOBAL h = nullptr;
  long n = 0;
  long r = ClTblAcr::Instance()->GetAllImdtInfo(&h, &n, itemId);
  if (r < 0) return r;
  if (h) {
    auto* p = static_cast<StIMDTINFO*>(GlobalLock(h));
    if (p) m_rows.assign(p, p + n);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  m_item = itemId;
  return 0;
}

// entry may be null to test only whether the code exists; when it isn't found, entry is left
// unchanged.
long _CItemMgr::GetIMDT(long code, StIMDTINFO* entry) const {
  for (const StIMDTINFO& e : m_rows)
    if (e.SubID == code) {
      if (entry) *entry = e;
      return 0;
    }
  return -10028;
}

long _CItemMgr::GetIMDTAt(long i, StIMDTINFO* entry) const {
  if (!entry) return -10007;
  std::memset(entry, 0, sizeof *entry);
  if (i < 0 || i >= long(m_rows.size())) return -10007;
  *entry = m_rows[size_t(i)];
  return 0;
}
