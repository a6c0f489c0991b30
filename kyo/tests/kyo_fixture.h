// The two databases of wm_testdbs.h with the history definitions of the
// family section, pick-list entries, and readers of the stored rows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClLogMgr.h"
#include "ClTblAcr.h"
#include "StSHUYINFOEX.h"
#include "TblSchema.h"
#include "_CDataMgr.h"
#include "_CItemMgr.h"
#include "_CLoginMgr.h"
#include "db/zamdb.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wm_testdbs.h"

namespace kyotest {

inline std::string Dtl() { return ClMsgMgr::Instance()->GetDtlMsg(); }

inline double Ole(long ymd) {
  DATE d = 0;
  wp::PartsToDate(ymd / 10000, ymd / 100 % 100, ymd % 100, 0, 0, 0, &d);
  return d;
}

// A block of the given members, as the family reader hands it out.
inline HGLOBAL Block(const std::vector<StSHUYINFOEX>& rows) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (rows.empty() ? 1 : rows.size()) * sizeof(StSHUYINFOEX));
  if (!rows.empty()) {
    std::memcpy(GlobalLock(h), rows.data(), rows.size() * sizeof(StSHUYINFOEX));
    GlobalUnlock(h);
  }
  return h;
}

inline std::vector<StSHUYINFOEX> Rows(HGLOBAL h, size_t n) {
  auto* p = static_cast<StSHUYINFOEX*>(GlobalLock(h));
  std::vector<StSHUYINFOEX> v(p, p + n);
  GlobalUnlock(h);
  return v;
}

class KyoDb : public wmtest::TwoDbTest {
 protected:
  void SetUp() override {
    wmtest::TwoDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Section 1030: one row per detail item.
    for (long sub : {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 52, 53, 55, 58, 60, 65, 70, 75}) {
      StHTDTINFO h{};
      h.HistoryID = 1030, h.SubID = sub, h.DiscreteNo = 1030000 + sub;
      ASSERT_EQ(acr_->InsertHtdtInfo(&h, 1), 0) << Dtl();
    }
  }
  // A pick-list entry: item, code and its name (CP932).
  void Pick(long item, long code, const char* name) {
    StIMDTINFO e{};
    e.ItemID = item, e.SubID = code;
    std::snprintf(e.DetailName, sizeof e.DetailName, "%s", name);
    ASSERT_EQ(acr_->InsertImdtInfo(&e, 1), 0) << Dtl();
  }
  // The stored rows of one member, by detail item.
  std::vector<StSSIMINFO> Entry(long shain, long order) {
    HGLOBAL h = nullptr;
    long n = 0;
    EXPECT_EQ(acr_->GetOneSsimInfo(&h, &n, shain, 1030, order), 0);
    std::vector<StSSIMINFO> rows;
    if (h) {
      auto* p = static_cast<StSSIMINFO*>(GlobalLock(h));
      rows.assign(p, p + n);
      GlobalUnlock(h);
      GlobalFree(h);
    }
    return rows;
  }
  StSSIMINFO Item(long shain, long order, long item) {
    for (const StSSIMINFO& r : Entry(shain, order))
      if (r.DiscreteNo == item) return r;
    ADD_FAILURE() << "no item " << item << " in entry " << order;
    return StSSIMINFO{};
  }
};

}  // namespace kyotest
