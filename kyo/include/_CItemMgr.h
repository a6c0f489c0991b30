// Pick-list items of the common library: the entries (IMDTT rows) of one
// item id at a time, selected and then read by code (the row's SubID).
#pragma once

#include <vector>

#include "TblRecords.h"

class _CItemMgr {
 public:
  static _CItemMgr* Instance();
  static void Release();
  // Reads the entries of the item; 0, or the read's negative result (then
  // no entries are selected).
  long SelectITEM(long itemId);
  // The selected item's entry of the code; 0, or -10028 when it has none
  // (the entry is then left as it was).
  long GetIMDT(long code, StIMDTINFO* entry) const;
  // The selected item's entries in their order: the count, and entry i
  // (0, or -10007 outside them, the entry zeroed).
  long GetIMDTCnt() const { return long(m_rows.size()); }
  long GetIMDTAt(long i, StIMDTINFO* entry) const;
  long GetSelectedITEM() const { return m_item; }

 private:
  _CItemMgr() = default;
  static _CItemMgr* pInstance;
  long m_item = -1;
  std::vector<StIMDTINFO> m_rows;
};
