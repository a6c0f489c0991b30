// The wage ledger's print-item store: the two form layouts and the print
// selections of the detail dialog, written in one transaction. The
// selection writes nest inside it; a rollback undoes the whole store.
#include <cstdio>
#include <cstring>

#include "ClDataAcr.h"
#include "ClK050Access.h"
#include "ClK050Proc.h"
#include "ClTblAcr.h"
#include "K050PrnItems.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

constexpr unsigned short kK050LayoutTrans = 16;

// Codes of a layout list into 30 slots from `at`; more entries than slots are refused.
bool K050PutSlots(StK050LAYOUTINFO* rec, int at, const std::vector<StK050PRNITEM>& items) {
  if (items.size() > 30) return false;
  for (size_t i = 0; i < items.size(); ++i)
    std::snprintf(rec->Item[at + int(i)], sizeof rec->Item[0], "%s", items[i].Code);
  return true;
}

StSMD2INFO K050Smd2Row(long kind, long group, const StK050PRNITEM& item, double stamp) {
  StSMD2INFO r{};
  r.Value1 = 4;
  r.Value2 = static_cast<int32_t>(kind);
  r.Value3 = static_cast<int32_t>(group);
  r.Date1 = stamp;
  std::snprintf(r.Text1, sizeof r.Text1, "%s", item.Code);
  r.Value4 = item.Kind;
  return r;
}

}  // namespace

long ClK050Proc::UpdateSmd2(const std::vector<StK050PRNITEM>& excluded, const std::vector<StK050PRNITEM>& printed,
                            long kind, long group) {
  if (kind != 1 && kind != 2 && kind != 9) return -10007;
  ClTblAcr* tbl = ClTblAcr::Instance();
  if (!tbl) return -10000;
  const double now = COleDateTime::GetCurrentTime();
  if (long r = ClDataAcr::BeginTrans(kK050LayoutTrans); r < 0) return r;
  long r = 0;
  for (const StK050PRNITEM& it : excluded) {
    StSMD2INFO rec = K050Smd2Row(kind, group, it, now);
    if ((r = tbl->DeleteSmd2Info(&rec, 0)) < 0) break;
  }
  for (size_t i = 0; r >= 0 && i < printed.size(); ++i) {
    StSMD2INFO rec = K050Smd2Row(kind, group, printed[i], now);
    if ((r = tbl->SearchSmd2Info(&rec)) < 0) break;
    if (r > 0) continue;
    rec = K050Smd2Row(kind, group, printed[i], now);
    if ((r = tbl->InsertSmd2Info(&rec, 0)) != 0) {
      if (r > 0) r = -10100;
      break;
    }
  }
  if (r < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  if ((r = ClDataAcr::CommitTrans(kK050LayoutTrans)) < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  return 0;
}

long ClK050Proc::UpdateLayout(const ClK050PrnItemList* lists) {
  if (!lists || !m_acc) return -10007;
  StK050LAYOUTINFO pay{}, bonus{};
  pay.CreateYMD = bonus.CreateYMD = 0;
  pay.UpdateYMD = bonus.UpdateYMD = COleDateTime::GetCurrentTime();
  if (!K050PutSlots(&pay, 0, lists->list[1]) || !K050PutSlots(&pay, 30, lists->list[3]) ||
      !K050PutSlots(&pay, 60, lists->list[5]) || !K050PutSlots(&bonus, 0, lists->list[7]) ||
      !K050PutSlots(&bonus, 30, lists->list[9]))
    return -10007;
  if (long r = ClDataAcr::BeginTrans(kK050LayoutTrans); r < 0) return r;
  long r = m_acc->UpdateSyukeiLayout(1, &pay);
  if (r >= 0) r = m_acc->UpdateSyukeiLayout(2, &bonus);
  if (r < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  static const struct {
    int out, in;
    long kind, group;
  } kPairs[7] = {{10, 11, 1, 2}, {12, 13, 1, 3}, {14, 15, 1, 1}, {16, 17, 2, 2},
                 {18, 19, 2, 3}, {20, 21, 2, 1}, {22, 23, 9, 0}};
  for (const auto& p : kPairs)
    // A failed pair has rolled the whole store back already.
    if ((r = UpdateSmd2(lists->list[p.out], lists->list[p.in], p.kind, p.group)) != 0) return r;
  if ((r = ClDataAcr::CommitTrans(kK050LayoutTrans)) < 0) {
    ClDataAcr::RollbackTrans(kK050LayoutTrans);
    return r;
  }
  return 0;
}
