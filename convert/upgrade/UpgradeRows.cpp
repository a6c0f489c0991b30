// Rows added where missing, for the upgrade steps (UpgradeRows.h).
#include "upgrade/UpgradeRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClZeitai22.h"
#include "ClTblAcr.h"
#include "StSHUYINFOEX.h"
#include "db/procs.h"
#include "db/zamdb.h"
#include "procs/ConvProcs.h"
#include "win/globalmem.h"
#include "win/oledate.h"

namespace convupg {

long Sql(const std::string& sql) {
  ClDataAcr acr;
  const long r = acr.CallSQLWrite(1, sql.c_str(), 0);
  return r < 0 ? r : 0;
}

long Proc(const char* name, std::initializer_list<int64_t> args) {
  ConvRegisterProcedures();
  std::vector<wpdb::Value> values;
  values.reserve(args.size());
  for (int64_t a : args) values.push_back(wpdb::Value::Of(a));
  ClDataAcr acr;
  const long r = acr.CallProcWrite(1, name, values.data(), static_cast<long>(values.size()), 0);
  return r < 0 ? r : 0;
}

long IntPairs(const char* sql, std::vector<int32_t>* out) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql, bind, 2, sizeof bind, &rows); r < 0) return r;
  out->assign(static_cast<size_t>(rows > 0 ? rows * 2 : 0), 0);
  if (rows > 0)
    if (long r = acr.GetRecordData(8, reinterpret_cast<char*>(out->data()), rows); r < 0) return r;
  return 0;
}

CompanyFamilies::CompanyFamilies() = default;
CompanyFamilies::~CompanyFamilies() = default;

long CompanyFamilies::Read() {
  members_.clear();
  void* block = nullptr;
  long rows = 0;
  if (long r = ClGyomuMgr::Instance()->GetFamilyInfo(block, rows, -1); r < 0) return r;
  if (!block) return 0;
  const auto* m = static_cast<const StSHUYINFOEX*>(GlobalLock(static_cast<HGLOBAL>(block)));
  if (!m) {
    GlobalFree(static_cast<HGLOBAL>(block));
    return -10000;
  }
  members_.assign(m, m + rows);
  GlobalUnlock(static_cast<HGLOBAL>(block));
  GlobalFree(static_cast<HGLOBAL>(block));
  return 0;
}

long CompanyFamilies::Block(int32_t shain, void*& block, long& rows) const {
  block = nullptr;
  rows = 0;
  const auto from = std::lower_bound(members_.begin(), members_.end(), shain,
                                     [](const StSHUYINFOEX& m, int32_t id) { return m.ShainID < id; });
  const auto to = std::upper_bound(from, members_.end(), shain,
                                   [](int32_t id, const StSHUYINFOEX& m) { return id < m.ShainID; });
  if (from == to) return 0;
  const size_t n = static_cast<size_t>(to - from);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n * sizeof(StSHUYINFOEX));
  if (!h) return -10000;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return -10000;
  }
  std::memcpy(p, &*from, n * sizeof(StSHUYINFOEX));
  GlobalUnlock(h);
  block = h;
  rows = static_cast<long>(n);
  return 0;
}

long GroupPayday(ClZeitai22Proc& zeitai, int32_t group, long newest, long* day) {
  long d = 0;
  const long r = zeitai.GetShainLatestPayday(group, &d);
  if (r < 0) {
    if (r != -10007 || d != 0) return r;
    ClMsgMgr::Instance()->SetDtlMsg("");
    d = (newest > 0 ? newest : COleDateTime::GetCurrentTime().GetYear()) * 10000L + 1231;
  }
  *day = d;
  return 0;
}

long AddCode(int32_t item, const char* name) {
  StSJIMINFO rec{};
  rec.ItemID = item;
  const long found = ClTblAcr::Instance()->SearchSjimInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StSJIMINFO{};
  rec.ItemID = item;
  rec.ItemSetting = 1;
  std::snprintf(rec.ItemName, sizeof rec.ItemName, "%s", name);
  const long w = ClTblAcr::Instance()->InsertSjimInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long AddListEntry(int32_t item, int32_t sub, int32_t order, const char* name) {
  StIMDTINFO rec{};
  rec.ItemID = item;
  rec.SubID = sub;
  const long found = ClTblAcr::Instance()->SearchImdtInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StIMDTINFO{};
  rec.ItemID = item;
  rec.SubID = sub;
  rec.DispOrder = order;
  rec.DetailValue1 = sub;
  rec.CreateYMD = rec.UpdateYMD = COleDateTime::GetCurrentTime().m_dt;
  std::snprintf(rec.DetailName, sizeof rec.DetailName, "%s", name);
  const long w = ClTblAcr::Instance()->InsertImdtInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long AddFamilyItem(int32_t sub, const char* name, int32_t length, int32_t list) {
  StHTDTINFO rec{};
  rec.HistoryID = 1030;
  rec.SubID = sub;
  rec.DiscreteNo = 1030000 + sub;
  const long found = ClTblAcr::Instance()->SearchHtdtInfo(&rec);
  if (found != 0) return found < 0 ? found : 0;
  rec = StHTDTINFO{};
  rec.HistoryID = 1030;
  rec.SubID = sub;
  rec.DiscreteNo = 1030000 + sub;
  std::snprintf(rec.Name, sizeof rec.Name, "%s", name);
  rec.FieldValue1 = 1;
  rec.FieldValue2 = 2;
  rec.FieldValue3 = length;
  rec.FieldValue4 = 0;
  rec.ChoiceItemID = list;
  const long w = ClTblAcr::Instance()->InsertHtdtInfo(&rec, 0);
  return w < 0 ? w : 0;
}

long AddFamilyEntries(int32_t sub, int32_t length, int32_t list, const std::function<void(StSSIMINFO&)>& fill) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, "select SHEDT_ShainID from SHEDT order by SHEDT_ShainID", bind, 1, 8, &rows);
      r < 0)
    return r;
  std::vector<int32_t> ids(static_cast<size_t>(rows > 0 ? rows : 0));
  if (rows > 0)
    if (long r = acr.GetRecordData(4, reinterpret_cast<char*>(ids.data()), rows); r < 0) return r;
  for (int32_t id : ids) {
    const long n = ClTblAcr::Instance()->GetHistoryMaxOrder(id, 1030);
    if (n < 0) return n;
    for (int32_t order = 1; order <= n; ++order) {
      StSSIMINFO rec{};
      rec.ShainID = id;
      rec.HistoryID = 1030;
      rec.SubID = sub;
      rec.DiscreteNo = 1030000 + sub;
      rec.DispOrder = order;
      StSSIMINFO probe = rec;
      const long found = ClTblAcr::Instance()->SearchSsimInfo(&probe);
      if (found < 0) return found;
      if (found > 0) continue;
      rec.ValueKind = 2;
      rec.ItemAttr2 = length;
      rec.ItemAttr3 = list;
      if (fill) fill(rec);
      if (long w = ClTblAcr::Instance()->InsertSsimInfo(&rec, 0); w < 0) return w;
    }
  }
  return 0;
}

}  // namespace convupg
