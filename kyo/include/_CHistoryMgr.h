// History-item definitions of the common library: the history items (HISTT)
// of the company, all of them by id and the displayed ones (hide flag 0) in
// display order, and the details (HTDTT) of one selected item by sub id.
// Read on first use and kept until cleared. Not locked: callers that share
// it between threads hold their own lock around each call.
#pragma once

#include <map>
#include <vector>

#include "TblRecords.h"

class _CHistoryMgr {
 public:
  static _CHistoryMgr* Instance();
  static void Release();

  // Counts, or the read's negative message id.
  long GetHISTCntAll();
  long GetHISTCntDisp();
  // 0, or -10007 for an index outside the items (the record zeroed), or the
  // read's negative id.
  long GetHISTAll(long i, StHISTINFO* rec);
  long GetHISTDisp(long i, StHISTINFO* rec);
  // Selects the item and reads its details: 0, -10028 for an unknown item,
  // or the read's negative id (then nothing is selected).
  long SelectHIST(long historyId);
  long GetSelectedHIST() const { return m_selected; }
  long GetHTDTCnt() const;
  long GetHTDT(long i, StHTDTINFO* rec) const;
  // The selected item's detail by its detail id; -10028 when it has none.
  long GetHTDTDisc(long discreteNo, StHTDTINFO* rec) const;
  void ClearHIST();
  void ClearHTDT(long historyId);

 private:
  _CHistoryMgr() = default;
  long Load();
  static _CHistoryMgr* pInstance;
  bool m_loaded = false;
  std::vector<StHISTINFO> m_all, m_disp;
  std::map<long, std::vector<StHTDTINFO>> m_details;
  long m_selected = -1;
};
