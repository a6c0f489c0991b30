// History-item definitions, read with the table descriptions' bindings.
#include "_CHistoryMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ClDataAcr.h"
#include "TblDef.h"

namespace {
// Reads the history definitions once and serves them as two lists, all of them by ID and the
// visible ones in display order. The getters call Load themselves, so no set-up call is needed
// before them. Detail rows work by selection: SelectHIST reads them on first use, keeps them per
// history ID and marks that ID as current, and the HTDT getters then answer for it. ClearHIST and
// ClearHTDT drop the two caches separately.
constexpr long kCHistoryMgrBadArg = -10007;
constexpr long kNone = -10028;

// Rec must be a plain struct whose layout matches its TableOf bindings, since the rows are copied
// as raw bytes straight into the vector. If the fetch fails the vector is emptied, so no half-read
// rows remain.
template <class Rec>
long ReadAll(const char* sql, std::vector<Rec>* out) {
  const dacr::TableDef& t = dacr::TableOf<Rec>();
  ClDataAcr acr;
  long rows = 0;
  long r = acr.CreateRecordset(1, sql, const_cast<ZAMBINDINFO*>(t.bind), t.columnCount, t.BindBytes(), &rows);
  if (r < 0) return r;
  out->assign(size_t(rows), Rec{});
  if (rows > 0) {
    r = acr.GetRecordData(long(sizeof(Rec)), reinterpret_cast<char*>(out->data()), rows);
    if (r < 0) return out->clear(), r;
  }
  return 0;
}

// Zeroes *rec before the index check, so a bad index gives -10007 and a blank record rather than
// old data.
template <class Rec>
long Pick(const std::vector<Rec>& v, long i, Rec* rec) {
  if (!rec) return kCHistoryMgrBadArg;
  std::memset(rec, 0, sizeof *rec);
  if (i < 0 || i >= long(v.size())) return kCHistoryMgrBadArg;
  *rec = v[size_t(i)];
  return 0;
}
}  // namespace

_CHistoryMgr* _CHistoryMgr::pInstance = nullptr;

_CHistoryMgr* _CHistoryMgr::Instance() {
  if (!pInstance) pInstance = new _CHistoryMgr;
  return pInstance;
}

void _CHistoryMgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}

long _CHistoryMgr::Load() {
  if (m_loaded) return 0;
  std::vector<StHISTINFO> all;
  // Reads into a local vector, so a failed query leaves the member lists alone and m_loaded false;
  // the next call tries again.
  long r = ReadAll(
      "SELECT HISTT_HistoryID, HISTT_CreateYMD, HISTT_UpdateYMD, HISTT_AppliedStartYMD, HISTT_AppliedEndYMD, "
      "HISTT_DispOrder, HISTT_HistoryName, HISTT_HistoryNote, HISTT_HideFlag, HISTT_HistorySetting FROM HISTT "
      "ORDER BY HISTT_HistoryID",
      &all);
  if (r < 0) return r;
  m_all = all;
  m_disp.clear();
  for (const StHISTINFO& h : m_all)
    if (h.HideFlag == 0) m_disp.push_back(h);
  // The sort is stable and its input is in ID order, so equal DispOrder values stay in ID order:
  // IDs 1, 2, 3 with orders 2, 1, 1 are shown as 2, 3, 1.
  std::stable_sort(m_disp.begin(), m_disp.end(),
                   [](const StHISTINFO& a, const StHISTINFO& b) { return a.DispOrder < b.DispOrder; });
  m_loaded = true;
  return 0;
}

long _CHistoryMgr::GetHISTCntAll() {
  long r = Load();
  return r < 0 ? r : long(m_all.size());
}

long _CHistoryMgr::GetHISTCntDisp() {
  long r = Load();
  return r < 0 ? r : long(m_disp.size());
}

long _CHistoryMgr::GetHISTAll(long i, StHISTINFO* rec) {
  if (long r = Load(); r < 0) return r;
  return Pick(m_all, i, rec);
}

// i is a position in the display list, not a HistoryID, and hidden entries have no position.
long _CHistoryMgr::GetHISTDisp(long i, StHISTINFO* rec) {
  if (long r = Load(); r < 0) return r;
  return Pick(m_disp, i, rec);
}

long _CHistoryMgr::SelectHIST(long historyId) {
  // The selection is dropped first, so after any failure the detail getters don't go on answering
  // for the previous history.
  m_selected = -1;
  if (long r = Load(); r < 0) return r;
  if (std::none_of(m_all.begin(), m_all.end(), [&](const StHISTINFO& h) { return h.HistoryID == historyId; }))
    return kNone;
  // An ID without detail rows is cached as an empty list, so it isn't queried again either.
  if (!m_details.count(historyId)) {
    char sql[640];
    std::snprintf(sql, sizeof sql,
                  "SELECT HTDTT_HistoryID, HTDTT_SubID, HTDTT_DiscreteNo, HTDTT_CreateYMD, HTDTT_UpdateYMD, "
                  "HTDTT_AppliedStartYMD, HTDTT_AppliedEndYMD, HTDTT_FieldText1, HTDTT_Name, HTDTT_FieldText2, "
                  "HTDTT_FieldValue1, HTDTT_FieldValue2, HTDTT_FieldValue3, HTDTT_FieldValue4, HTDTT_ChoiceItemID "
                  "FROM HTDTT WHERE HTDTT_HistoryID = %ld ORDER BY HTDTT_SubID",
                  historyId);
    std::vector<StHTDTINFO> rows;
    if (long r = ReadAll(sql, &rows); r < 0) return r;
    m_details[historyId] = std::move(rows);
  }
  m_selected = historyId;
  return 0;
}

long _CHistoryMgr::GetHTDTCnt() const {
  auto it = m_details.find(m_selected);
  return it == m_details.end() ? 0 : long(it->second.size());
}

long _CHistoryMgr::GetHTDT(long i, StHTDTINFO* rec) const {
  auto it = m_details.find(m_selected);
  static const std::vector<StHTDTINFO> kEmpty;
  return Pick(it == m_details.end() ? kEmpty : it->second, i, rec);
}

// Returns the first match in SubID order. Without a match, or without a selection, *rec is zeroed
// and the result is -10028.
long _CHistoryMgr::GetHTDTDisc(long discreteNo, StHTDTINFO* rec) const {
  if (!rec) return kCHistoryMgrBadArg;
  std::memset(rec, 0, sizeof *rec);
  auto it = m_details.find(m_selected);
  if (it != m_details.end())
    for (const StHTDTINFO& d : it->second)
      if (d.DiscreteNo == discreteNo) return *rec = d, 0;
  return kNone;
}

// The detail rows in m_details are kept; only ClearHTDT removes them, one history at a time.
void _CHistoryMgr::ClearHIST() {
  m_loaded = false;
  m_all.clear();
  m_disp.clear();
  m_selected = -1;
}

void _CHistoryMgr::ClearHTDT(long historyId) {
  m_details.erase(historyId);
  if (m_selected == historyId) m_selected = -1;
}
